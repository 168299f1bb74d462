#include "legacy/word_deleted_text.h"

#include <span>

#include "platform/little_endian.h"

namespace quorvane {
namespace {

// [MS-DOC] 2.9.33 ChpxFkp: 1 to 0x65 runs, each with one byte after the FCs: half the offset of its
// Chpx (cb, then cb bytes of Prl), 0 for none.
constexpr std::uint8_t kMaxCharacterRuns = 0x65;
// [MS-DOC] 2.2.5.1 Sprm: the top 3 bits (spra) give the operand's size; 2.6.1 sprmCFRMarkDel, whose
// ToggleOperand is 1 (on) or 0x81 (the opposite of the style's, which never marks a deletion).
constexpr std::uint16_t kSprmCFRMarkDel = 0x0800;
constexpr std::uint8_t kToggleOn = 0x01;
constexpr std::uint8_t kToggleOppositeOfStyle = 0x81;
constexpr unsigned kSpraShift = 13;
constexpr std::uint16_t kVariableSpra = 6;
// sprmTDefTable has a 16-bit size and belongs to table rows, never to a run of characters.
constexpr std::uint16_t kSprmTDefTable = 0xD608;

// The operand's size of each spra but the variable one ([MS-DOC] 2.2.5.1).
constexpr std::size_t kOperandBytes[8] = {1, 1, 2, 4, 2, 2, 0, 3};

// Whether the Prls of `grpprl` mark the characters deleted; the last sprmCFRMarkDel counts.
bool MarksDeletion(std::span<const std::uint8_t> grpprl) {
  bool deleted = false;
  // Each Prl moves `at` forward by at least 3 bytes, so the walk ends within the grpprl.
  for (std::size_t at = 0;;) {
    const auto sprm = LittleEndianAt<std::uint16_t>(grpprl, at);
    if (!sprm || *sprm == kSprmTDefTable) return deleted;
    const std::uint16_t spra = *sprm >> kSpraShift;
    std::size_t operandBytes = kOperandBytes[spra];
    std::size_t operandAt = at + 2;
    if (spra == kVariableSpra) {
      const auto size = LittleEndianAt<std::uint8_t>(grpprl, operandAt);
      if (!size) return deleted;
      operandBytes = *size;
      ++operandAt;
    }
    if (*sprm == kSprmCFRMarkDel) {
      const auto toggle = LittleEndianAt<std::uint8_t>(grpprl, operandAt);
      if (!toggle) return deleted;
      deleted = *toggle == kToggleOn || *toggle == kToggleOppositeOfStyle;
    }
    at = operandAt + operandBytes;
  }
}

}  // namespace

TDeletedText::TDeletedText(TStorageStream& wordDocument, TStorageStream& table, const TWordFib& fib)
    : pages_(wordDocument, table, fib.characterBins, kMaxCharacterRuns) {}

bool TDeletedText::IsDeletedAt(std::uint64_t fc) {
  if (fc >= runStart_ && fc < runEnd_) return runDeleted_;
  const std::optional<TFormattingRun> run = pages_.RunAt(fc);
  if (!run) return false;
  runStart_ = run->fcStart;
  runEnd_ = run->fcEnd;
  runDeleted_ = false;
  const auto half = LittleEndianAt<std::uint8_t>(run->page, (run->runs + 1) * 4 + run->run);
  if (!half || *half == 0) return false;
  const std::size_t chpx = 2u * *half;
  const auto cb = LittleEndianAt<std::uint8_t>(run->page, chpx);
  if (!cb || chpx + 1 + *cb > run->page.size()) return false;
  runDeleted_ = MarksDeletion(run->page.subspan(chpx + 1, *cb));
  return runDeleted_;
}

}  // namespace quorvane
