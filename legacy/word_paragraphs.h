#pragma once
// The paragraphs of a Word document's main text, in order, read through the piece table a chunk at
// a time, as the characters a reader sees: field instructions and tracked deletions left out, breaks
// as spaces.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "legacy/word_deleted_text.h"
#include "legacy/word_piece_table.h"
#include "platform/code_page.h"
#include "storage/structured_storage.h"

namespace quorvane {

// The most bytes of stored text read before the walk ends, whatever the document holds.
inline constexpr std::uint64_t kMaxWordTextBytes = 1024 * 1024;

struct TWordParagraph {
  std::string text;  // UTF-8, as stored: HeadingText makes it a heading
  // Where its mark (CR or cell mark) is stored in the WordDocument stream; nothing for the text after
  // the last mark.
  std::optional<std::uint64_t> markFc;
};

class TWordParagraphs {
 public:
  // The first `ccpText` characters of the text are the main document ([MS-DOC] 2.4.1); the stream,
  // the table and `deleted` must outlive the walk.
  TWordParagraphs(TStorageStream& wordDocument, TPieceTable& pieces, TDeletedText& deleted, std::uint32_t ccpText);
  TWordParagraphs(const TWordParagraphs&) = delete;
  TWordParagraphs& operator=(const TWordParagraphs&) = delete;

  // The next paragraph, or nothing when the main text has ended or cannot be read further; a
  // paragraph cut there (by kMaxWordTextBytes, a piece that cannot be read, a broken stream) is
  // never given.
  std::optional<TWordParagraph> Next();

 private:
  // Stored text is read this many characters at a time.
  static constexpr std::uint32_t kChunkCharacters = 4096;

  // The next characters of the text; false when it has ended (textEnded_) or cannot be read further.
  bool LoadChunk();
  // Handles the character at byte `at` of the chunk; true when it ends the paragraph.
  bool Take(std::uint16_t character, std::size_t at);
  // Decodes the pending characters onto the paragraph's text.
  void Flush();
  bool Visible() const { return instructionsOpen_ == 0; }

  TStorageStream& wordDocument_;
  TPieceTable& pieces_;
  TDeletedText& deleted_;
  std::uint32_t ccpText_;
  std::uint64_t bytesLeft_ = kMaxWordTextBytes;
  std::size_t pieceIndex_ = 0;
  std::optional<TTextPiece> piece_;
  std::uint32_t cp_ = 0;  // of the first character not yet loaded
  std::vector<std::uint8_t> chunk_;
  std::uint64_t chunkFc_ = 0;  // where the chunk is stored in the WordDocument stream
  std::size_t chunkAt_ = 0;    // bytes of the chunk already taken
  bool textEnded_ = false;     // all ccpText characters were loaded
  // Visible characters not yet decoded, as stored, all of one encoding: decoding them together keeps
  // a surrogate pair that two pieces split.
  std::vector<std::uint8_t> pending_;
  bool pendingCompressed_ = false;
  // The fields open at this point, innermost last: true while in its instruction ([MS-DOC] 2.8.25
  // PlcFld: 0x13 begins a field, 0x14 separates its instruction from its result, 0x15 ends it). It
  // holds one entry per begin mark read, so its size is bound by kMaxWordTextBytes.
  std::vector<bool> fields_;
  std::size_t instructionsOpen_ = 0;
  TWordParagraph paragraph_;
  TCodePageDecoder windows1252_{kCodePageWindowsLatin1};
  TCodePageDecoder utf16_{kCodePageUtf16};
};

}  // namespace quorvane
