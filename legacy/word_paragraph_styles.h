#pragma once
// Which style a paragraph of a Word document has: its mark's position leads to its run of paragraph
// properties (PapxFkp), which holds the style's index (istd), and the stylesheet (STSH) gives that
// style's built-in identifier (sti).
#include <cstdint>
#include <optional>
#include <vector>

#include "legacy/word_fib.h"
#include "legacy/word_formatting_pages.h"
#include "storage/structured_storage.h"

namespace quorvane {

// The built-in style "Title" ([MS-DOC] 2.9.260 StdfBase.sti).
inline constexpr std::uint16_t kStiTitle = 62;

class TParagraphStyles {
 public:
  // Both streams must outlive the object; nothing is read before the first question.
  TParagraphStyles(TStorageStream& wordDocument, TStorageStream& table, const TWordFib& fib);

  // The sti of the paragraph whose mark is stored at byte `markFc` of the WordDocument stream;
  // nothing when its properties or its style cannot be read.
  std::optional<std::uint16_t> StyleIdentifierAt(std::uint64_t markFc);

 private:
  std::optional<std::uint16_t> StyleIndexAt(std::uint64_t markFc);
  void LoadStyles();

  TStorageStream& table_;
  TFcLcb stylesheet_;
  TFormattingPages pages_;
  bool stylesLoaded_ = false;
  std::vector<std::optional<std::uint16_t>> stiByIstd_;
};

}  // namespace quorvane
