#include "legacy/word_piece_table.h"

#include <algorithm>

#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"

namespace quorvane {
namespace {

// [MS-DOC] 2.9.38 Clx: Prc entries (clxt 1, a 16-bit size, that many bytes of properties), then
// one Pcdt (clxt 2, a 32-bit size, the PlcPcd).
constexpr std::uint8_t kPrcType = 0x01;
constexpr std::uint8_t kPcdtType = 0x02;
constexpr std::uint64_t kPrcHeaderBytes = 3;
constexpr std::uint64_t kPcdtHeaderBytes = 5;
// [MS-DOC] 2.8.35 PlcPcd: n + 1 CPs of 4 bytes, then n Pcds of 8 bytes ([MS-DOC] 2.9.177).
constexpr std::uint64_t kCpBytes = 4;
constexpr std::uint64_t kPcdBytes = 8;
constexpr std::size_t kPcdFcOffset = 2;
// [MS-DOC] 2.9.73 FcCompressed: a 30-bit fc and the fCompressed bit; a compressed piece's bytes
// start at fc / 2.
constexpr std::uint32_t kFcMask = 0x3FFFFFFF;
constexpr std::uint32_t kCompressedFlag = 0x40000000;

}  // namespace

std::optional<TPieceTable> TPieceTable::Open(TStorageStream& table, TFcLcb clx) {
  const std::uint64_t end = std::uint64_t{clx.fc} + clx.lcb;
  if (end > table.Size()) return std::nullopt;
  // Each entry moves `at` forward by at least its header, so the walk ends within lcb / 3 steps; an
  // entry that runs past the Clx ends it.
  std::uint64_t at = clx.fc;
  while (at <= end && end - at >= kPrcHeaderBytes) {
    const auto header = StreamBytes(table, at, std::min(kPcdtHeaderBytes, end - at));
    if (!header) return std::nullopt;
    if ((*header)[0] == kPrcType) {
      at += kPrcHeaderBytes + *LittleEndianAt<std::uint16_t>(*header, 1);
      continue;
    }
    if ((*header)[0] != kPcdtType || header->size() < kPcdtHeaderBytes) return std::nullopt;
    const std::uint64_t lcb = *LittleEndianAt<std::uint32_t>(*header, 1);
    if (lcb > end - at - kPcdtHeaderBytes || lcb < kCpBytes) return std::nullopt;
    return TPieceTable(table, at + kPcdtHeaderBytes,
                       static_cast<std::size_t>((lcb - kCpBytes) / (kCpBytes + kPcdBytes)));
  }
  return std::nullopt;
}

bool TPieceTable::LoadBatch(std::size_t first) {
  const std::size_t pieces = std::min(kPiecesPerBatch, count_ - first);
  auto cps = StreamBytes(*table_, offset_ + first * kCpBytes, (pieces + 1) * kCpBytes);
  auto pcds = StreamBytes(*table_, offset_ + (count_ + 1) * kCpBytes + first * kPcdBytes, pieces * kPcdBytes);
  if (!cps || !pcds) return false;
  batchFirst_ = first;
  cps_ = std::move(*cps);
  pcds_ = std::move(*pcds);
  return true;
}

std::optional<TTextPiece> TPieceTable::Piece(std::size_t index) {
  if (index >= count_) return std::nullopt;
  if (pcds_.empty() || index < batchFirst_ || index - batchFirst_ >= pcds_.size() / kPcdBytes) {
    if (!LoadBatch(index)) return std::nullopt;
  }
  const std::size_t at = index - batchFirst_;
  TTextPiece piece;
  piece.cpStart = *LittleEndianAt<std::uint32_t>(cps_, at * kCpBytes);
  piece.cpEnd = *LittleEndianAt<std::uint32_t>(cps_, (at + 1) * kCpBytes);
  if (piece.cpEnd <= piece.cpStart) return std::nullopt;
  const std::uint32_t fc = *LittleEndianAt<std::uint32_t>(pcds_, at * kPcdBytes + kPcdFcOffset);
  piece.compressed = (fc & kCompressedFlag) != 0;
  piece.fc = piece.compressed ? (fc & kFcMask) / 2 : fc & kFcMask;
  return piece;
}

}  // namespace quorvane
