#include "storage/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "storage/storage_error.h"

namespace quorvane {
namespace {

[[noreturn]] void RaiseSystemError(int code) { throw EStorageError(code, std::strerror(code)); }

}  // namespace

std::size_t MemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (offset >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
  std::memcpy(out.data(), bytes_.data() + offset, count);
  bytes_read_ += count;
  return count;
}

FileByteSource::FileByteSource(const std::string& path) {
  // Non-blocking, so that opening a FIFO cannot hang; it is refused below as not a regular file.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) RaiseSystemError(errno);
  struct stat info {};
  int refusal = 0;
  if (::fstat(fd_, &info) != 0) {
    refusal = errno;
  } else if (S_ISDIR(info.st_mode)) {
    refusal = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    refusal = ENODEV;
  }
  if (refusal != 0) {
    ::close(fd_);
    RaiseSystemError(refusal);
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
}

FileByteSource::~FileByteSource() { ::close(fd_); }

std::size_t FileByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    if (at < offset) break;  // past the last position there is
    const TPage& page = Page(at / kPageSize);
    const auto within = static_cast<std::size_t>(at % kPageSize);
    if (within >= page.length) break;  // the end of the file
    const std::size_t take = std::min(page.length - within, out.size() - done);
    std::memcpy(out.data() + done, page.bytes.get() + within, take);
    done += take;
  }
  return done;
}

const FileByteSource::TPage& FileByteSource::Page(std::uint64_t index) {
  TPage& page = pages_[index % kKeptPages];
  if (page.bytes && page.index == index) return page;
  if (!page.bytes) page.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(kPageSize);
  page.index = ~std::uint64_t{0};  // stays unusable when the read below raises
  constexpr auto kPages = std::numeric_limits<std::uint64_t>::max() / kPageSize;
  page.length = index < kPages ? SystemRead(index * kPageSize, {page.bytes.get(), kPageSize}) : 0;
  page.index = index;
  return page;
}

std::size_t FileByteSource::SystemRead(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    constexpr auto kLastOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    if (offset > kLastOffset || done > kLastOffset - offset) break;
    const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseSystemError(errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes_read_ += done;
  return done;
}

}  // namespace quorvane
