/*
 * Turns the first 512 bytes of a compound file into the sector geometry and the starting sectors
 * of its chains. The signature and both sector shifts are checked before anything is derived from
 * them. The number of sectors comes from the source's size, not from a header field.
 */
#include "storage/cfb_header.h"

#include <algorithm>
#include <string>

namespace quorvane::cfb {
namespace {

// Field offsets within the header.
constexpr std::size_t kSectorShiftAt = 30;
constexpr std::size_t kMiniSectorShiftAt = 32;
constexpr std::size_t kFirstDirectorySectorAt = 48;
constexpr std::size_t kFirstMiniFatSectorAt = 60;
constexpr std::size_t kFirstDifatSectorAt = 68;
constexpr std::size_t kDifatAt = 76;

}  // namespace

bool HasSignature(ByteSource& source) {
  std::array<std::uint8_t, kSignature.size()> start{};
  return source.ReadAt(0, start) == start.size() && start == kSignature;
}

TCfbHeader ReadCfbHeader(ByteSource& source) {
  if (!HasSignature(source)) Corrupt("the compound-file signature is missing");
  std::array<std::uint8_t, kHeaderSize> raw{};
  ReadExactly(source, 0, raw, "the header");

  const std::uint16_t shift = LoadU16(raw, kSectorShiftAt);
  if (shift != kSmallSectorShift && shift != kLargeSectorShift) {
    Corrupt("the sector size 2^" + std::to_string(shift) + " is not 512 or 4096");
  }
  const std::uint16_t miniShift = LoadU16(raw, kMiniSectorShiftAt);
  if (miniShift != kMiniSectorShift) Corrupt("the mini sector size 2^" + std::to_string(miniShift) + " is not 64");

  TCfbHeader header;
  header.sectorSize = 1u << shift;
  const std::uint64_t size = source.Size();
  // A file no longer than one sector keeps a count of 0, and the unsigned subtraction below cannot
  // wrap around.
  if (size > header.sectorSize) {
    const std::uint64_t body = size - header.sectorSize;  // a last, partial sector still counts
    // A 1300-byte file with 512-byte sectors has a body of 788 bytes: 1 whole sector and 276 bytes
    // over, so 2.
    const std::uint64_t sectors = body / header.sectorSize + (body % header.sectorSize != 0 ? 1 : 0);
    header.sectorCount = std::min<std::uint64_t>(sectors, std::uint64_t{kMaxSector} + 1);
  }
  header.firstDirectorySector = LoadU32(raw, kFirstDirectorySectorAt);
  header.firstMiniFatSector = LoadU32(raw, kFirstMiniFatSectorAt);
  header.firstDifatSector = LoadU32(raw, kFirstDifatSectorAt);
  // The last slot, 108, sits at 76 + 432 = 508, so the table ends exactly with the 512-byte
  // header.
  for (std::size_t slot = 0; slot < kHeaderDifatSlots; ++slot) header.difat[slot] = LoadU32(raw, kDifatAt + 4 * slot);
  return header;
}

}  // namespace quorvane::cfb
