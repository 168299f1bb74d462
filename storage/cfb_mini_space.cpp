/*
 * Serves 64-byte mini sectors out of two chains of regular sectors, one holding the links and the
 * other the bytes. A request is turned into a byte offset in one of them, and a chain that ends
 * too early raises.
 */
#include "storage/cfb_mini_space.h"

#include <array>
#include <string>

#include "storage/cfb_format.h"

namespace quorvane::cfb {

TMiniSpace::TMiniSpace(TSectorSpace& regular, std::uint32_t firstMiniFatSector, std::uint32_t miniStreamStart,
                       std::uint64_t miniStreamSize)
    : miniFat_(regular, firstMiniFatSector, "the mini FAT"),
      miniStream_(regular, miniStreamStart, "the mini stream"),
      sectorCount_(miniStreamSize / kMiniSectorSize + (miniStreamSize % kMiniSectorSize != 0 ? 1 : 0)) {
  // The size fixes sectorCount_, the bound for mini sector numbers, so it may not exceed what all
  // regular sectors could hold.
  if (miniStreamSize > regular.SectorCount() * regular.SectorSize()) {
    Corrupt("the mini stream's size " + std::to_string(miniStreamSize) + " does not fit the file");
  }
}

std::uint32_t TMiniSpace::Next(std::uint32_t sector) {
  std::array<std::uint8_t, 4> raw{};
  if (!miniFat_.Read(std::uint64_t{sector} * 4, raw)) {
    Corrupt("the mini FAT ends before the entry of mini sector " + std::to_string(sector));
  }
  return LoadU32(raw, 0);
}

void TMiniSpace::ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) {
  // Byte 5 of mini sector 10 is byte 645 of the mini stream.
  if (!miniStream_.Read(std::uint64_t{sector} * kMiniSectorSize + offset, out)) {
    Corrupt("the mini stream ends before mini sector " + std::to_string(sector));
  }
}

}  // namespace quorvane::cfb
