#include "legacy/word_formatting_pages.h"

#include <algorithm>

#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"

namespace quorvane {
namespace {

// The bin table is read whole, up to this size: 128 Ki pages, each holding many paragraphs or runs.
// A larger one is not read, and the text counts as unformatted.
constexpr std::uint32_t kMaxBinTableBytes = 1024 * 1024;
// [MS-DOC] 2.8.4, 2.8.5: n + 1 FCs, then n PnFkpChpx or PnFkpPapx of 4 bytes whose low 22 bits are
// the page number; the page lies at pn * 512, with its run count crun in the last byte, after
// crun + 1 FCs.
constexpr std::uint32_t kPageNumberMask = 0x3FFFFF;
constexpr std::uint32_t kPageBytes = 512;
constexpr std::size_t kRunCountOffset = kPageBytes - 1;

std::vector<std::uint32_t> U32s(std::span<const std::uint8_t> bytes, std::size_t first, std::size_t count) {
  std::vector<std::uint32_t> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = *LittleEndianAt<std::uint32_t>(bytes, (first + i) * 4);
  return values;
}

// The index of the entry [values[i], values[i + 1]) that holds `fc`, when one does.
std::optional<std::size_t> IntervalOf(const std::vector<std::uint32_t>& values, std::uint64_t fc) {
  const auto after = std::upper_bound(values.begin(), values.end(), fc);
  if (after == values.begin() || after == values.end()) return std::nullopt;
  return static_cast<std::size_t>(after - values.begin()) - 1;
}

}  // namespace

std::optional<TFormattingRun> TFormattingPages::RunAt(std::uint64_t fc) {
  LoadBins();
  const std::optional<std::size_t> bin = IntervalOf(binFcs_, fc);
  if (!bin || !LoadPage(binPages_[*bin])) return std::nullopt;
  const std::optional<std::size_t> run = IntervalOf(pageFcs_, fc);
  if (!run) return std::nullopt;
  return TFormattingRun{std::span<const std::uint8_t>(page_).first(kRunCountOffset), pageFcs_.size() - 1, *run,
                        pageFcs_[*run], pageFcs_[*run + 1]};
}

void TFormattingPages::LoadBins() {
  if (binsLoaded_) return;
  binsLoaded_ = true;
  if (bins_.lcb < 4 || bins_.lcb > kMaxBinTableBytes) return;
  const auto bytes = StreamBytes(table_, bins_.fc, bins_.lcb);
  if (!bytes) return;
  const std::size_t pages = (bins_.lcb - 4) / 8;
  binFcs_ = U32s(*bytes, 0, pages + 1);
  binPages_ = U32s(*bytes, pages + 1, pages);
  for (std::uint32_t& page : binPages_) page &= kPageNumberMask;
}

bool TFormattingPages::LoadPage(std::uint32_t pageNumber) {
  if (pageNumber_ == pageNumber) return !pageFcs_.empty();
  pageNumber_ = pageNumber;
  pageFcs_.clear();
  auto page = StreamBytes(wordDocument_, std::uint64_t{pageNumber} * kPageBytes, kPageBytes);
  if (!page) return false;
  page_ = std::move(*page);
  const std::uint8_t runs = page_[kRunCountOffset];
  if (runs == 0 || runs > maxRuns_) return false;
  pageFcs_ = U32s(page_, 0, runs + 1u);
  return true;
}

}  // namespace quorvane
