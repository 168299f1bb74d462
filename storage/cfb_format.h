#pragma once
// Constants of the compound-file format, the limits we hold files to, and decoding of
// little-endian integers that raises on a field past its record. Internal to the compound-file reader.
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/little_endian.h"
#include "storage/byte_source.h"

namespace quorvane::cfb {

inline constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline constexpr std::uint32_t kHeaderSize = 512;
inline constexpr std::uint32_t kHeaderDifatSlots = 109;
// The only sector shifts that exist: 512- and 4096-byte sectors.
inline constexpr std::uint16_t kSmallSectorShift = 9;
inline constexpr std::uint16_t kLargeSectorShift = 12;
inline constexpr std::uint16_t kMiniSectorShift = 6;
inline constexpr std::uint32_t kMiniSectorSize = 1u << kMiniSectorShift;
// Streams below this size live in the mini stream. Fixed by the format; the header's copy is ignored.
inline constexpr std::uint64_t kMiniStreamCutoff = 4096;

// Sector numbers above kMaxSector are markers (end of chain, free, FAT or DIFAT sector). A chain
// ends at the first one, whichever it is, as in other readers: what it held before stays readable.
inline constexpr std::uint32_t kMaxSector = 0xFFFFFFFA;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr bool IsMarker(std::uint32_t sector) { return sector > kMaxSector; }

inline constexpr std::uint32_t kEntrySize = 128;
inline constexpr std::uint32_t kNameFieldBytes = 64;
// Entry ids above kMaxEntry are "no entry" links.
inline constexpr std::uint32_t kMaxEntry = 0xFFFFFFFA;
inline constexpr std::uint32_t kRootEntry = 0;

inline constexpr std::uint8_t kUnusedType = 0;
inline constexpr std::uint8_t kStorageType = 1;
inline constexpr std::uint8_t kStreamType = 2;

// Raises the storage error for a container that cannot be followed.
[[noreturn]] void Corrupt(const std::string& what);

// A little-endian integer of type T at `offset`, or the storage error when it runs past `bytes`.
template <std::unsigned_integral T>
T LoadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const std::optional<T> value = LittleEndianAt<T>(bytes, offset);
  if (!value) Corrupt("a field runs past its record");
  return *value;
}
inline std::uint16_t LoadU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return LoadLittleEndian<std::uint16_t>(bytes, offset);
}
inline std::uint32_t LoadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return LoadLittleEndian<std::uint32_t>(bytes, offset);
}
inline std::uint64_t LoadU64(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return LoadLittleEndian<std::uint64_t>(bytes, offset);
}

// Fills `out` from `offset` or raises: the file ends before `what` does.
void ReadExactly(ByteSource& source, std::uint64_t offset, std::span<std::uint8_t> out, const char* what);

}  // namespace quorvane::cfb
