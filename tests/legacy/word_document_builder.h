#pragma once
// Builds the two streams of a Word 97 document byte by byte for tests: a FIB, the text in pieces of
// 8-bit or 16-bit characters, pages of paragraph properties that give each paragraph a style, a
// stylesheet and the piece table. The result knows where each structure went, so a test can break
// exactly one of them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/memory_storage.h"

namespace quorvane::test {

// Built-in style identifiers (sti) the tests use.
inline constexpr std::uint16_t kStiNormal = 0;
inline constexpr std::uint16_t kStiHeading1 = 1;
inline constexpr std::uint16_t kStiTitleStyle = 62;
inline constexpr std::uint16_t kStiUser = 0x0FFE;
// A stylesheet slot with no style in it (cbStd 0).
inline constexpr std::uint16_t kEmptyStyleSlot = 0xFFFF;

struct TWordStreams {
  std::vector<std::uint8_t> wordDocument;
  std::vector<std::uint8_t> table;
  std::u16string tableName;
  // Where things went: in the WordDocument stream the flags of the FIB, the text and the first page
  // of paragraph properties (the pages of character properties come after them); in the table stream the stylesheet,
  // the bin table and the Clx.
  std::size_t flagsOffset = 10;
  std::size_t textOffset = 0;
  std::size_t firstPageOffset = 0;
  std::size_t stylesheetOffset = 0;
  std::size_t binTableOffset = 0;
  std::size_t clxOffset = 0;
  std::size_t pieceTableOffset = 0;  // the PlcPcd inside the Clx

  void PutU16(std::vector<std::uint8_t>& stream, std::size_t offset, std::uint16_t value);
  void PutU32(std::vector<std::uint8_t>& stream, std::size_t offset, std::uint32_t value);
  // Both streams in a root storage held in memory; `failFrom` breaks the WordDocument stream's chain there.
  std::unique_ptr<MemoryStorage> Storage(std::uint64_t failFrom = UINT64_MAX) const;
  // Both streams in a real compound file.
  std::vector<std::uint8_t> CompoundFile() const;
};

class TWordDocumentBuilder {
 public:
  // A piece of 8-bit characters, given as Windows-1252 bytes, or of UTF-16 ones.
  TWordDocumentBuilder& Piece8(std::string windows1252);
  TWordDocumentBuilder& Piece16(std::u16string text);
  // The istd of each paragraph (the text up to each CR or cell mark) in order; paragraphs after the
  // last one given have istd 0.
  TWordDocumentBuilder& ParagraphStyles(std::vector<std::uint16_t> istds);
  // Characters [cpStart, cpEnd) marked as a tracked deletion.
  TWordDocumentBuilder& Deleted(std::uint32_t cpStart, std::uint32_t cpEnd);
  // The sti of each style by its istd (kEmptyStyleSlot for an empty slot); by default Normal, then
  // Heading 1, then Title.
  TWordDocumentBuilder& Styles(std::vector<std::uint16_t> stis);
  TWordDocumentBuilder& Fib(std::uint16_t nFib) {
    nFib_ = nFib;
    return *this;
  }
  TWordDocumentBuilder& Encrypted() {
    encrypted_ = true;
    return *this;
  }
  TWordDocumentBuilder& TableStream0() {
    table1_ = false;
    return *this;
  }
  // The main text's length in characters; by default all the pieces hold.
  TWordDocumentBuilder& CcpText(std::uint32_t ccpText) {
    ccpText_ = ccpText;
    return *this;
  }
  // Property modifiers (Prc) before the piece table in the Clx.
  TWordDocumentBuilder& PropertyModifiers(int count) {
    prcCount_ = count;
    return *this;
  }

  TWordStreams Build() const;

 private:
  struct TPiece {
    std::vector<std::uint8_t> bytes;
    bool compressed;
  };

  std::vector<TPiece> pieces_;
  std::vector<std::uint16_t> istds_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> deleted_;
  std::vector<std::uint16_t> stis_{kStiNormal, kStiHeading1, kStiTitleStyle};
  std::uint16_t nFib_ = 0x00C1;
  bool encrypted_ = false;
  bool table1_ = true;
  std::int64_t ccpText_ = -1;
  int prcCount_ = 0;
};

}  // namespace quorvane::test
