#include "legacy/word_fib.h"

#include <span>

#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"

namespace quorvane {
namespace {

// [MS-DOC] 2.5.2 FibBase: 32 bytes, then the count of FibRgW97's 16-bit values.
constexpr std::uint16_t kWordIdentifier = 0xA5EC;
constexpr std::size_t kFibBaseBytes = 32;
constexpr std::size_t kNFibOffset = 2;
constexpr std::size_t kFlagsOffset = 10;
constexpr std::uint16_t kEncryptedFlag = 0x0100;   // fEncrypted
constexpr std::uint16_t kWhichTableFlag = 0x0200;  // fWhichTblStm
// [MS-DOC] 2.5.4 FibRgLw97: ccpText is its fourth 32-bit value.
constexpr std::uint16_t kCcpTextIndex = 3;
// [MS-DOC] 2.5.5 FibRgFcLcb97: the pairs (fc, lcb) by their index.
constexpr std::uint16_t kStshfIndex = 1;
constexpr std::uint16_t kPlcfBteChpxIndex = 12;
constexpr std::uint16_t kPlcfBtePapxIndex = 13;
constexpr std::uint16_t kClxIndex = 33;

// An array of the FIB preceded by its 16-bit count of values, wholly inside the stream.
struct TCountedArray {
  std::uint64_t start = 0;
  std::uint16_t count = 0;
};

std::optional<TCountedArray> CountedArrayAt(TStorageStream& stream, std::uint64_t offset, std::uint64_t unit) {
  const auto countBytes = StreamBytes(stream, offset, 2);
  if (!countBytes) return std::nullopt;
  const TCountedArray array{offset + 2, *LittleEndianAt<std::uint16_t>(*countBytes, 0)};
  if (stream.Size() - array.start < array.count * unit) return std::nullopt;
  return array;
}

std::optional<std::uint32_t> U32At(TStorageStream& stream, std::uint64_t offset) {
  const auto bytes = StreamBytes(stream, offset, 4);
  if (!bytes) return std::nullopt;
  return LittleEndianAt<std::uint32_t>(*bytes, 0);
}

std::optional<TFcLcb> FcLcbAt(TStorageStream& stream, const TCountedArray& pairs, std::uint16_t index) {
  if (index >= pairs.count) return std::nullopt;
  const auto fc = U32At(stream, pairs.start + index * 8u);
  const auto lcb = U32At(stream, pairs.start + index * 8u + 4);
  if (!fc || !lcb) return std::nullopt;
  return TFcLcb{*fc, *lcb};
}

}  // namespace

std::optional<TWordFib> ReadWordFib(TStorageStream& wordDocument) {
  const auto base = StreamBytes(wordDocument, 0, kFibBaseBytes);
  if (!base) return std::nullopt;
  const std::span<const std::uint8_t> fibBase(*base);
  if (LittleEndianAt<std::uint16_t>(fibBase, 0) != kWordIdentifier) return std::nullopt;
  if (*LittleEndianAt<std::uint16_t>(fibBase, kNFibOffset) < kWord97Fib) return std::nullopt;
  const std::uint16_t flags = *LittleEndianAt<std::uint16_t>(fibBase, kFlagsOffset);

  // [MS-DOC] 2.5.1 Fib: FibBase, then csw and FibRgW97, cslw and FibRgLw97, cbRgFcLcb and the blob.
  const auto shorts = CountedArrayAt(wordDocument, kFibBaseBytes, 2);
  if (!shorts) return std::nullopt;
  const auto longs = CountedArrayAt(wordDocument, shorts->start + shorts->count * 2u, 4);
  if (!longs || longs->count <= kCcpTextIndex) return std::nullopt;
  const auto pairs = CountedArrayAt(wordDocument, longs->start + longs->count * 4u, 8);
  if (!pairs) return std::nullopt;

  TWordFib fib;
  fib.encrypted = (flags & kEncryptedFlag) != 0;
  fib.tableIs1Table = (flags & kWhichTableFlag) != 0;
  const auto ccpText = U32At(wordDocument, longs->start + kCcpTextIndex * 4u);
  const auto stylesheet = FcLcbAt(wordDocument, *pairs, kStshfIndex);
  const auto characterBins = FcLcbAt(wordDocument, *pairs, kPlcfBteChpxIndex);
  const auto paragraphBins = FcLcbAt(wordDocument, *pairs, kPlcfBtePapxIndex);
  const auto clx = FcLcbAt(wordDocument, *pairs, kClxIndex);
  if (!ccpText || !stylesheet || !characterBins || !paragraphBins || !clx) return std::nullopt;
  fib.ccpText = *ccpText;
  fib.stylesheet = *stylesheet;
  fib.characterBins = *characterBins;
  fib.paragraphBins = *paragraphBins;
  fib.clx = *clx;
  return fib;
}

}  // namespace quorvane
