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

// The page room of the last file source that went on this thread, for the next one.
thread_local std::unique_ptr<std::uint8_t[]> spareRoom;

}  // namespace

std::size_t MemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (offset >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
  std::memcpy(out.data(), bytes_.data() + offset, count);
  bytesRead_ += count;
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

FileByteSource::~FileByteSource() {
  ::close(fd_);
  if (pageBytes_) spareRoom = std::move(pageBytes_);
}

std::size_t FileByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    if (at < offset) break;  // past the last position there is
    // The pages from this one to the one holding the request's last byte.
    const std::uint64_t lastAt = at + std::min<std::uint64_t>(out.size() - done - 1, ~std::uint64_t{0} - at);
    const TPage& page = Page(at / kPageSize, lastAt / kPageSize - at / kPageSize);
    const auto within = static_cast<std::size_t>(at % kPageSize);
    if (within >= page.length) break;  // the end of the file
    const std::size_t take = std::min(page.length - within, out.size() - done);
    std::memcpy(out.data() + done, Bytes(page.index) + within, take);
    done += take;
  }
  return done;
}

const FileByteSource::TPage& FileByteSource::Page(std::uint64_t index, std::uint64_t following) {
  TPage& page = pages_[index % kKeptPages];
  if (page.index == index) return page;
  // Pages past the end of the file are not asked for; the page at the end is, to learn its length.
  const std::uint64_t pagesInFile = size_ / kPageSize + 1;
  if (size_ <= kWholeFileBytes && index < kKeptPages) {
    // A small file comes in whole with the first read.
    LoadPages(0,
              static_cast<std::size_t>(std::clamp<std::uint64_t>((size_ + kPageSize - 1) / kPageSize, 1, kKeptPages)));
    if (page.index == index) return page;
  }
  const std::uint64_t wanted = index < pagesInFile ? std::min(following + 1, pagesInFile - index) : 1;
  LoadPages(index, static_cast<std::size_t>(std::min<std::uint64_t>(wanted, kKeptPages)));
  return page;
}

void FileByteSource::LoadPages(std::uint64_t first, std::size_t count) {
  if (!pageBytes_) {
    pageBytes_ = spareRoom ? std::move(spareRoom) : std::make_unique_for_overwrite<std::uint8_t[]>(kWholeFileBytes);
  }
  std::array<iovec, kKeptPages> parts{};
  for (std::size_t i = 0; i < count; ++i) {
    TPage& page = pages_[(first + i) % kKeptPages];
    page.index = ~std::uint64_t{0};  // stays unusable when the read below raises
    parts[i] = {Bytes(first + i), kPageSize};
  }
  constexpr auto kPages = std::numeric_limits<std::uint64_t>::max() / kPageSize;
  const std::size_t got = first < kPages ? SystemRead(first * kPageSize, std::span(parts).first(count)) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    TPage& page = pages_[(first + i) % kKeptPages];
    const std::size_t before = i * kPageSize;
    page.length = got > before ? std::min(got - before, kPageSize) : 0;
    page.index = first + i;
  }
}

std::size_t FileByteSource::SystemRead(std::uint64_t offset, std::span<iovec> parts) {
  std::size_t done = 0;
  // The size taken at the open marks the end: asking past it would only return nothing.
  while (!parts.empty() && offset + done < size_) {
    constexpr auto kLastOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    if (offset > kLastOffset || done > kLastOffset - offset) break;
    // One part goes by pread, which costs the system less than preadv.
    const auto at = static_cast<off_t>(offset + done);
    const ssize_t got = parts.size() == 1 ? ::pread(fd_, parts[0].iov_base, parts[0].iov_len, at)
                                          : ::preadv(fd_, parts.data(), static_cast<int>(parts.size()), at);
    ++systemReads_;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseSystemError(errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    // A short read leaves the rest of the parts to fill.
    for (std::size_t left = static_cast<std::size_t>(got); left > 0 && !parts.empty();) {
      const std::size_t step = std::min(left, parts.front().iov_len);
      parts.front().iov_base = static_cast<std::uint8_t*>(parts.front().iov_base) + step;
      parts.front().iov_len -= step;
      left -= step;
      if (parts.front().iov_len == 0) parts = parts.subspan(1);
    }
  }
  bytesRead_ += done;
  return done;
}

}  // namespace quorvane
