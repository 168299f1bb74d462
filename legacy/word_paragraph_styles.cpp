#include "legacy/word_paragraph_styles.h"

#include <algorithm>
#include <span>

#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"

namespace quorvane {
namespace {

// The bin table and the stylesheet are read whole, up to these sizes; a document with more has
// 128 Ki pages of paragraph properties or styles far past the 4094 a stylesheet may hold, and its
// paragraphs count as unstyled.
constexpr std::uint32_t kMaxBinTableBytes = 1024 * 1024;
constexpr std::uint32_t kMaxStylesheetBytes = 1024 * 1024;

// [MS-DOC] 2.8.5 PlcBtePapx: n + 1 FCs, then n PnFkpPapx of 4 bytes whose low 22 bits are a page.
constexpr std::uint32_t kPageNumberMask = 0x3FFFFF;
// [MS-DOC] 2.9.184 PapxFkp: a 512-byte page at pn * 512: crun + 1 FCs, crun BxPap of 13 bytes
// (bOffset first), and crun in its last byte, from 1 to 0x1D.
constexpr std::uint32_t kPageBytes = 512;
constexpr std::size_t kRunCountOffset = kPageBytes - 1;
constexpr std::uint8_t kMaxRuns = 0x1D;
constexpr std::size_t kBxPapBytes = 13;
// [MS-DOC] 2.9.260 STD: StdfBase starts with sti in its low 12 bits; [MS-DOC] 2.9.271 STSH: at most
// 0x0FFE styles.
constexpr std::uint16_t kStiMask = 0x0FFF;
constexpr std::uint16_t kMaxStyles = 0x0FFE;

std::vector<std::uint32_t> U32s(std::span<const std::uint8_t> bytes, std::size_t first, std::size_t count) {
  std::vector<std::uint32_t> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = *LittleEndianAt<std::uint32_t>(bytes, (first + i) * 4);
  return values;
}

// The istd of the paragraph whose mark is at `markFc`, from its PapxFkp ([MS-DOC] 2.4.6.1 steps 4-6).
std::optional<std::uint16_t> StyleIndexInPage(std::span<const std::uint8_t> page, std::uint64_t markFc) {
  const std::uint8_t runs = page[kRunCountOffset];
  if (runs == 0 || runs > kMaxRuns) return std::nullopt;
  const std::vector<std::uint32_t> fcs = U32s(page, 0, runs + 1u);
  // The last run whose first FC is at or before the mark, and which ends after it.
  const auto after = std::upper_bound(fcs.begin(), fcs.end(), markFc);
  if (after == fcs.begin() || after == fcs.end()) return std::nullopt;
  const std::size_t run = static_cast<std::size_t>(after - fcs.begin()) - 1;
  // [MS-DOC] 2.9.23 BxPap.bOffset: the PapxInFkp at twice it; 0 means the default properties.
  const std::size_t papx = 2u * page[(runs + 1u) * 4 + run * kBxPapBytes];
  if (papx == 0) return std::uint16_t{0};
  // [MS-DOC] 2.9.185 PapxInFkp: cb, then (when cb is 0) cb', then GrpPrlAndIstd, which starts with
  // the istd; its 2 * cb - 1 (or 2 * cb') bytes stay before crun.
  const std::span<const std::uint8_t> data = page.first(kRunCountOffset);
  const auto cb = LittleEndianAt<std::uint8_t>(data, papx);
  if (!cb) return std::nullopt;
  const std::size_t istdAt = *cb != 0 ? papx + 1 : papx + 2;
  const auto cbPrime = LittleEndianAt<std::uint8_t>(data, papx + 1);
  const std::size_t size = *cb != 0 ? 2u * *cb - 1 : (cbPrime ? 2u * *cbPrime : 0);
  if (size < 2 || istdAt + size > data.size()) return std::nullopt;
  return LittleEndianAt<std::uint16_t>(data, istdAt);
}

}  // namespace

std::optional<std::uint16_t> TParagraphStyles::StyleIdentifierAt(std::uint64_t markFc) {
  const std::optional<std::uint16_t> istd = StyleIndexAt(markFc);
  if (!istd) return std::nullopt;
  LoadStyles();
  return *istd < stiByIstd_.size() ? stiByIstd_[*istd] : std::nullopt;
}

std::optional<std::uint16_t> TParagraphStyles::StyleIndexAt(std::uint64_t markFc) {
  const std::optional<std::uint32_t> pageNumber = PageOf(markFc);
  if (!pageNumber) return std::nullopt;
  const std::vector<std::uint8_t>* page = Page(*pageNumber);
  if (page == nullptr) return std::nullopt;
  return StyleIndexInPage(*page, markFc);
}

// The page of properties whose FCs hold the mark ([MS-DOC] 2.4.6.1 step 3).
std::optional<std::uint32_t> TParagraphStyles::PageOf(std::uint64_t markFc) {
  LoadBins();
  const auto after = std::upper_bound(binFcs_.begin(), binFcs_.end(), markFc);
  if (after == binFcs_.begin() || after == binFcs_.end()) return std::nullopt;
  return binPages_[static_cast<std::size_t>(after - binFcs_.begin()) - 1];
}

const std::vector<std::uint8_t>* TParagraphStyles::Page(std::uint32_t pageNumber) {
  if (pageNumber_ != pageNumber) {
    auto page = StreamBytes(wordDocument_, std::uint64_t{pageNumber} * kPageBytes, kPageBytes);
    if (!page) return nullptr;
    page_ = std::move(*page);
    pageNumber_ = pageNumber;
  }
  return &page_;
}

void TParagraphStyles::LoadBins() {
  if (binsLoaded_) return;
  binsLoaded_ = true;
  const TFcLcb bins = fib_.paragraphBins;
  if (bins.lcb < 4 || bins.lcb > kMaxBinTableBytes) return;
  const auto bytes = StreamBytes(table_, bins.fc, bins.lcb);
  if (!bytes) return;
  const std::size_t pages = (bins.lcb - 4) / 8;
  binFcs_ = U32s(*bytes, 0, pages + 1);
  binPages_ = U32s(*bytes, pages + 1, pages);
  for (std::uint32_t& page : binPages_) page &= kPageNumberMask;
}

// [MS-DOC] 2.9.271 STSH: LPStshi (cbStshi, then STSHI, whose Stshif starts with cstd), then cstd
// LPStd (cbStd, then an STD of that many bytes; 0 for an empty slot).
void TParagraphStyles::LoadStyles() {
  if (stylesLoaded_) return;
  stylesLoaded_ = true;
  const TFcLcb sheet = fib_.stylesheet;
  const auto bytes = StreamBytes(table_, sheet.fc, std::min(sheet.lcb, kMaxStylesheetBytes));
  if (!bytes) return;
  const std::span<const std::uint8_t> stsh(*bytes);
  const auto cbStshi = LittleEndianAt<std::uint16_t>(stsh, 0);
  const auto cstd = LittleEndianAt<std::uint16_t>(stsh, 2);
  if (!cbStshi || !cstd) return;
  std::size_t at = 2u + *cbStshi;
  const std::uint16_t styles = std::min(*cstd, kMaxStyles);
  for (std::uint16_t istd = 0; istd < styles; ++istd) {
    const auto cbStd = LittleEndianAt<std::uint16_t>(stsh, at);
    if (!cbStd) return;
    const auto sti = *cbStd >= 2 ? LittleEndianAt<std::uint16_t>(stsh, at + 2) : std::nullopt;
    stiByIstd_.push_back(sti ? std::optional<std::uint16_t>(*sti & kStiMask) : std::nullopt);
    at += 2u + *cbStd;
  }
}

}  // namespace quorvane
