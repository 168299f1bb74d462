#include "legacy/word_paragraphs.h"

#include <algorithm>

#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"
#include "storage/read_deadline.h"

namespace quorvane {
namespace {

// The special characters of the text ([MS-DOC] 2.8.25 PlcFld, 2.4.3 Overview of Tables, 2.4.1).
constexpr std::uint16_t kFirstPlainCharacter = 0x20;
constexpr std::uint16_t kParagraphMark = 0x0D;
constexpr std::uint16_t kCellMark = 0x07;
constexpr std::uint16_t kTab = 0x09;
constexpr std::uint16_t kLineBreak = 0x0B;
constexpr std::uint16_t kPageBreak = 0x0C;
constexpr std::uint16_t kNonBreakingHyphen = 0x1E;
constexpr std::uint16_t kFieldBegin = 0x13;
constexpr std::uint16_t kFieldSeparator = 0x14;
constexpr std::uint16_t kFieldEnd = 0x15;

}  // namespace

TWordParagraphs::TWordParagraphs(TStorageStream& wordDocument, TPieceTable& pieces, TDeletedText& deleted,
                                 std::uint32_t ccpText)
    : wordDocument_(wordDocument), pieces_(pieces), deleted_(deleted), ccpText_(ccpText) {}

std::optional<TWordParagraph> TWordParagraphs::Next() {
  paragraph_ = {};
  bool started = false;
  // Each turn takes a whole chunk of at least one character, so the walk ends with the text bound.
  while (chunkAt_ < chunk_.size() || LoadChunk()) {
    CheckReadDeadline();
    const std::uint32_t unitBytes = piece_->UnitBytes();
    while (chunkAt_ < chunk_.size()) {
      const std::size_t at = chunkAt_;
      const std::uint16_t character =
          unitBytes == 1 ? chunk_[at] : *LittleEndianAt<std::uint16_t>(chunk_, at);  // the chunk holds whole units
      chunkAt_ += unitBytes;
      // A deleted mark joins its paragraph to the next, as in the document without the deletion.
      if (deleted_.IsDeletedAt(chunkFc_ + at)) continue;
      started = true;
      if (Take(character, at)) return std::move(paragraph_);
    }
  }
  if (!textEnded_ || !started) return std::nullopt;
  Flush();
  return std::move(paragraph_);  // the main text ended without a mark after it
}

bool TWordParagraphs::LoadChunk() {
  if (cp_ >= ccpText_) {
    textEnded_ = true;
    return false;
  }
  if (!piece_ || cp_ >= piece_->cpEnd) {
    piece_ = pieces_.Piece(pieceIndex_++);
    // The pieces follow each other from CP 0 without gap or overlap ([MS-DOC] 2.8.35: aCP ascends).
    if (!piece_ || piece_->cpStart != cp_) return false;
  }
  const std::uint32_t unitBytes = piece_->UnitBytes();
  const std::uint64_t characters =
      std::min<std::uint64_t>({std::min(piece_->cpEnd, ccpText_) - cp_, kChunkCharacters, bytesLeft_ / unitBytes});
  if (characters == 0) return false;  // the bound: what follows is not read
  const std::uint64_t fc = piece_->fc + std::uint64_t{cp_ - piece_->cpStart} * unitBytes;
  // A stream cut short or broken still gives the characters before the cut.
  chunk_ = StreamBytesUpTo(wordDocument_, fc, characters * unitBytes);
  chunk_.resize(chunk_.size() / unitBytes * unitBytes);
  if (chunk_.empty()) return false;
  chunkFc_ = fc;
  chunkAt_ = 0;
  cp_ += static_cast<std::uint32_t>(chunk_.size() / unitBytes);
  bytesLeft_ -= chunk_.size();
  return true;
}

bool TWordParagraphs::Take(std::uint16_t character, std::size_t at) {
  if (character >= kFirstPlainCharacter) {
    if (!Visible()) return false;
    if (!pending_.empty() && pendingCompressed_ != piece_->compressed) Flush();
    pendingCompressed_ = piece_->compressed;
    pending_.insert(pending_.end(), chunk_.begin() + static_cast<std::ptrdiff_t>(at),
                    chunk_.begin() + static_cast<std::ptrdiff_t>(at + piece_->UnitBytes()));
    return false;
  }
  Flush();
  switch (character) {
    case kParagraphMark:
    case kCellMark:
      paragraph_.markFc = chunkFc_ + at;
      return true;
    case kTab:
    case kLineBreak:
    case kPageBreak:
      if (Visible()) paragraph_.text += ' ';
      break;
    case kNonBreakingHyphen:
      if (Visible()) paragraph_.text += '-';  // shown as a hyphen
      break;
    case kFieldBegin:
      fields_.push_back(true);
      ++instructionsOpen_;
      break;
    case kFieldSeparator:
      if (!fields_.empty() && fields_.back()) {
        fields_.back() = false;
        --instructionsOpen_;
      }
      break;
    case kFieldEnd:
      if (!fields_.empty()) {
        if (fields_.back()) --instructionsOpen_;
        fields_.pop_back();
      }
      break;
    default:
      break;  // anchors of pictures, notes and objects show no character of the text
  }
  return false;
}

void TWordParagraphs::Flush() {
  if (pending_.empty()) return;
  paragraph_.text += (pendingCompressed_ ? windows1252_ : utf16_).ToUtf8(pending_);
  pending_.clear();
}

}  // namespace quorvane
