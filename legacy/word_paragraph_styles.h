#pragma once
// Which style a paragraph of a Word document has: its mark's position leads through the bin table
// (PlcBtePapx) to a page of paragraph properties (PapxFkp) holding the style's index (istd), and the
// stylesheet (STSH) gives that style's built-in identifier (sti).
#include <cstdint>
#include <optional>
#include <vector>

#include "legacy/word_fib.h"
#include "storage/structured_storage.h"

namespace quorvane {

// The built-in style "Title" ([MS-DOC] 2.9.260 StdfBase.sti).
inline constexpr std::uint16_t kStiTitle = 62;

class TParagraphStyles {
 public:
  // Both streams must outlive the object; nothing is read before the first question.
  TParagraphStyles(TStorageStream& wordDocument, TStorageStream& table, const TWordFib& fib)
      : wordDocument_(wordDocument), table_(table), fib_(fib) {}

  // The sti of the paragraph whose mark is stored at byte `markFc` of the WordDocument stream;
  // nothing when its properties or its style cannot be read.
  std::optional<std::uint16_t> StyleIdentifierAt(std::uint64_t markFc);

 private:
  std::optional<std::uint16_t> StyleIndexAt(std::uint64_t markFc);
  std::optional<std::uint32_t> PageOf(std::uint64_t markFc);
  const std::vector<std::uint8_t>* Page(std::uint32_t pageNumber);
  void LoadBins();
  void LoadStyles();

  TStorageStream& wordDocument_;
  TStorageStream& table_;
  TWordFib fib_;
  bool binsLoaded_ = false;
  std::vector<std::uint32_t> binFcs_;    // PlcBtePapx.aFC, one more than the pages
  std::vector<std::uint32_t> binPages_;  // PlcBtePapx.aPnBtePapx
  std::optional<std::uint32_t> pageNumber_;
  std::vector<std::uint8_t> page_;  // the last PapxFkp read, which the next paragraphs mostly share
  bool stylesLoaded_ = false;
  std::vector<std::optional<std::uint16_t>> stiByIstd_;
};

}  // namespace quorvane
