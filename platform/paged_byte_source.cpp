/*
 * Serves reads from cached pages: ReadAt cuts a request at page boundaries, and Page fetches what
 * is not yet kept.
 */
#include "platform/paged_byte_source.h"

#include <algorithm>

namespace quorvane {

PagedByteSource::PagedByteSource(std::shared_ptr<ByteSource> inner) : inner_(std::move(inner)) {}

const std::vector<std::uint8_t>& PagedByteSource::Page(std::uint64_t index) {
  if (const auto found = pages_.find(index); found != pages_.end()) return found->second;
  // This invalidates references returned earlier, so ReadAt finishes copying from one page before
  // asking for the next.
  if (pages_.size() >= kMaxPages) pages_.clear();
  std::vector<std::uint8_t> page(kPageSize);
  // A short read leaves a short page, which ReadAt takes as the end: with 10,000 bytes, 100 wanted
  // at 9,950 give 50.
  page.resize(inner_->ReadAt(index * kPageSize, page));
  return pages_.emplace(index, std::move(page)).first->second;
}

std::size_t PagedByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    const std::vector<std::uint8_t>& page = Page(at / kPageSize);
    const std::size_t inPage = static_cast<std::size_t>(at % kPageSize);
    if (inPage >= page.size()) break;  // the end of the source
    const std::size_t take = std::min(page.size() - inPage, out.size() - done);
    std::copy_n(page.begin() + static_cast<std::ptrdiff_t>(inPage), take, out.begin() + static_cast<std::ptrdiff_t>(done));
    done += take;
  }
  bytes_read_ += done;
  return done;
}

}  // namespace quorvane
