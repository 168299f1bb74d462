#include "legacy/word_paragraph_styles.h"

#include <algorithm>
#include <span>

#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"

namespace quorvane {
namespace {

// [MS-DOC] 2.9.184 PapxFkp: 1 to 0x1D runs, each with a BxPap of 13 bytes (bOffset first) after the
// FCs.
constexpr std::uint8_t kMaxParagraphRuns = 0x1D;
constexpr std::size_t kBxPapBytes = 13;
// The stylesheet is read up to this size; styles past it count as unknown. [MS-DOC] 2.9.271 STSH:
// at most 0x0FFE styles; 2.9.260 STD: StdfBase starts with sti in its low 12 bits.
constexpr std::uint32_t kMaxStylesheetBytes = 1024 * 1024;
constexpr std::uint16_t kMaxStyles = 0x0FFE;
constexpr std::uint16_t kStiMask = 0x0FFF;

}  // namespace

TParagraphStyles::TParagraphStyles(TStorageStream& wordDocument, TStorageStream& table, const TWordFib& fib)
    : table_(table), stylesheet_(fib.stylesheet), pages_(wordDocument, table, fib.paragraphBins, kMaxParagraphRuns) {}

std::optional<std::uint16_t> TParagraphStyles::StyleIdentifierAt(std::uint64_t markFc) {
  const std::optional<std::uint16_t> istd = StyleIndexAt(markFc);
  if (!istd) return std::nullopt;
  LoadStyles();
  return *istd < stiByIstd_.size() ? stiByIstd_[*istd] : std::nullopt;
}

// [MS-DOC] 2.4.6.1: the properties of the paragraph are those of the run that holds its mark.
std::optional<std::uint16_t> TParagraphStyles::StyleIndexAt(std::uint64_t markFc) {
  const std::optional<TFormattingRun> run = pages_.RunAt(markFc);
  if (!run) return std::nullopt;
  // [MS-DOC] 2.9.23 BxPap.bOffset: the PapxInFkp at twice it; 0 means the default properties.
  const auto bOffset = LittleEndianAt<std::uint8_t>(run->page, (run->runs + 1) * 4 + run->run * kBxPapBytes);
  if (!bOffset) return std::nullopt;
  const std::size_t papx = 2u * *bOffset;
  if (papx == 0) return std::uint16_t{0};
  // [MS-DOC] 2.9.185 PapxInFkp: cb, then (when cb is 0) cb', then GrpPrlAndIstd of 2 * cb - 1 (or
  // 2 * cb') bytes, which starts with the istd and stays inside the page.
  const auto cb = LittleEndianAt<std::uint8_t>(run->page, papx);
  const auto cbPrime = LittleEndianAt<std::uint8_t>(run->page, papx + 1);
  if (!cb || !cbPrime) return std::nullopt;
  const std::size_t istdAt = *cb != 0 ? papx + 1 : papx + 2;
  const std::size_t size = *cb != 0 ? 2u * *cb - 1 : 2u * *cbPrime;
  if (size < 2 || istdAt + size > run->page.size()) return std::nullopt;
  return LittleEndianAt<std::uint16_t>(run->page, istdAt);
}

// [MS-DOC] 2.9.271 STSH: LPStshi (cbStshi, then STSHI, whose Stshif starts with cstd), then cstd
// LPStd (cbStd, then an STD of that many bytes; 0 for an empty slot).
void TParagraphStyles::LoadStyles() {
  if (stylesLoaded_) return;
  stylesLoaded_ = true;
  const auto bytes = StreamBytes(table_, stylesheet_.fc, std::min(stylesheet_.lcb, kMaxStylesheetBytes));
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
