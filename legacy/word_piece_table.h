#pragma once
// The piece table of a Word document ([MS-DOC] 2.9.38 Clx, 2.8.35 PlcPcd): where each run of the
// text's characters is stored in the WordDocument stream, and how.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "legacy/word_fib.h"
#include "storage/structured_storage.h"

namespace quorvane {

// The characters [cpStart, cpEnd) of the text, stored from byte `fc` of the WordDocument stream: one
// byte each in Windows-1252 when `compressed`, else two each in UTF-16LE ([MS-DOC] 2.9.73).
struct TTextPiece {
  std::uint32_t cpStart = 0;
  std::uint32_t cpEnd = 0;
  std::uint32_t fc = 0;
  bool compressed = false;

  std::uint32_t UnitBytes() const { return compressed ? 1 : 2; }
};

class TPieceTable {
 public:
  // The piece table of the Clx at `clx` in the table stream, which must outlive it; nothing when
  // the Clx does not lie inside the stream or holds no piece table.
  static std::optional<TPieceTable> Open(TStorageStream& table, TFcLcb clx);

  std::size_t PieceCount() const { return count_; }
  // The piece at `index` (below PieceCount), read with its neighbours when first needed; nothing
  // when its entries cannot be read or it holds no character.
  std::optional<TTextPiece> Piece(std::size_t index);

 private:
  // Pieces are read this many at a time: the text before a heading rarely needs more.
  static constexpr std::size_t kPiecesPerBatch = 256;

  TPieceTable(TStorageStream& table, std::uint64_t offset, std::size_t count)
      : table_(&table), offset_(offset), count_(count) {}
  bool LoadBatch(std::size_t first);

  TStorageStream* table_;
  std::uint64_t offset_;  // of the PlcPcd in the table stream
  std::size_t count_;
  std::size_t batchFirst_ = 0;
  std::vector<std::uint8_t> cps_;   // aCP[batchFirst_ .. batchFirst_ + pieces in batch]
  std::vector<std::uint8_t> pcds_;  // aPcd[batchFirst_ ..]
};

}  // namespace quorvane
