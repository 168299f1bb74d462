#include "storage/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/ordered_work.h"
#include "storage/storage_error.h"

namespace quorvane {
namespace {

[[noreturn]] void RaiseSystemError(std::error_code error) { throw EStorageError(error.value(), error.message()); }

// The page rooms of file sources that went, for the next ones: one per worker at most. Kept for the
// whole process rather than per thread, since a thread_local object with a destructor crashes
// threads as they end under mingw-w64's emulated thread-local storage.
class TSpareRooms {
 public:
  // A kept room, or a new one when none is kept.
  std::unique_ptr<std::uint8_t[]> Take() {
    {
      const std::lock_guard guard(lock_);
      if (!rooms_.empty()) {
        auto room = std::move(rooms_.back());
        rooms_.pop_back();
        return room;
      }
    }
    return std::make_unique_for_overwrite<std::uint8_t[]>(FileByteSource::kWholeFileBytes);
  }

  void Keep(std::unique_ptr<std::uint8_t[]> room) {
    const std::lock_guard guard(lock_);
    if (rooms_.size() < kMaxWorkers) rooms_.push_back(std::move(room));
  }

 private:
  std::mutex lock_;
  std::vector<std::unique_ptr<std::uint8_t[]>> rooms_;
};

TSpareRooms& SpareRooms() {
  static TSpareRooms spares;
  return spares;
}

}  // namespace

std::size_t MemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (offset >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
  std::memcpy(out.data(), bytes_.data() + offset, count);
  bytesRead_ += count;
  return count;
}

FileByteSource::FileByteSource(const std::string& path) {
  if (const std::error_code error = file_.Open(path)) RaiseSystemError(error);
  size_ = file_.Size();
}

FileByteSource::~FileByteSource() {
  if (pageBytes_) SpareRooms().Keep(std::move(pageBytes_));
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
  if (!pageBytes_) pageBytes_ = SpareRooms().Take();
  std::array<TReadPart, kKeptPages> parts{};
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

std::size_t FileByteSource::SystemRead(std::uint64_t offset, std::span<TReadPart> parts) {
  std::size_t done = 0;
  // The size taken at the open marks the end: asking past it would only return nothing.
  while (!parts.empty() && offset + done < size_) {
    if (done > ~std::uint64_t{0} - offset) break;
    std::error_code error;
    const std::size_t got = file_.ReadAt(offset + done, parts, error);
    ++systemReads_;
    if (error == std::errc::interrupted) continue;
    if (error) RaiseSystemError(error);
    if (got == 0) break;
    done += got;
    // A short read leaves the rest of the parts to fill.
    for (std::size_t left = got; left > 0 && !parts.empty();) {
      const std::size_t step = std::min(left, parts.front().length);
      parts.front().bytes += step;
      parts.front().length -= step;
      left -= step;
      if (parts.front().length == 0) parts = parts.subspan(1);
    }
  }
  bytesRead_ += done;
  return done;
}

}  // namespace quorvane
