#pragma once
// The compound-file header: where the FAT, the directory and the mini FAT start, and the sector
// geometry, checked once when the file is opened.
#include <array>
#include <cstdint>

#include "storage/byte_source.h"
#include "storage/cfb_format.h"

namespace quorvane::cfb {

struct TCfbHeader {
  std::uint32_t sectorSize = 0;
  // Sectors that start inside the file; every sector number is checked against it.
  std::uint64_t sectorCount = 0;
  std::uint32_t firstDirectorySector = kEndOfChain;
  std::uint32_t firstMiniFatSector = kEndOfChain;
  std::uint32_t firstDifatSector = kEndOfChain;
  std::array<std::uint32_t, kHeaderDifatSlots> difat{};  // the first FAT sector numbers

  // Files with 512-byte sectors keep only the low 32 bits of stream sizes meaningful.
  bool HasSmallSectors() const { return sectorSize == (1u << kSmallSectorShift); }
  std::uint64_t SectorOffset(std::uint32_t sector) const { return (std::uint64_t{sector} + 1) * sectorSize; }
};

bool HasSignature(ByteSource& source);
// Raises EStorageError when the signature is missing, the header is cut short or the sector sizes
// are not ones the format knows. Byte order, versions and the counts of FAT, DIFAT, mini FAT and
// directory sectors are not relied on: the chains themselves are followed.
TCfbHeader ReadCfbHeader(ByteSource& source);

}  // namespace quorvane::cfb
