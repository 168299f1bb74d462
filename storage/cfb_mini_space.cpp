/*
 * Serves small sectors by turning their numbers into byte offsets in two chains of the regular
 * space, one holding the links and one the contents. Construction only checks the size; the chains
 * are followed when a link or a sector is first asked for.
 */
#include "storage/cfb_mini_space.h"

#include <array>
#include <string>

#include "storage/cfb_format.h"

namespace quorvane::cfb {

TMiniSpace::TMiniSpace(TSectorSpace& regular, std::uint32_t first_mini_fat_sector, std::uint32_t mini_stream_start,
                       std::uint64_t mini_stream_size)
    : mini_fat_(regular, first_mini_fat_sector, "the mini FAT"),
      mini_stream_(regular, mini_stream_start, "the mini stream"),
      sector_count_(mini_stream_size / kMiniSectorSize + (mini_stream_size % kMiniSectorSize != 0 ? 1 : 0)) {
  if (mini_stream_size > regular.SectorCount() * regular.SectorSize()) {
    Corrupt("the mini stream's size " + std::to_string(mini_stream_size) + " does not fit the file");
  }
}

std::uint32_t TMiniSpace::Next(std::uint32_t sector) {
  std::array<std::uint8_t, 4> raw{};
  if (!mini_fat_.Read(std::uint64_t{sector} * 4, raw)) {
    Corrupt("the mini FAT ends before the entry of mini sector " + std::to_string(sector));
  }
  return LoadU32(raw, 0);
}

void TMiniSpace::ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) {
  // Mini sector 10 at offset 5 is byte 645 of the mini stream, which with 512-byte regular sectors
  // is byte 133 of the chain's sector 1.
  if (!mini_stream_.Read(std::uint64_t{sector} * kMiniSectorSize + offset, out)) {
    Corrupt("the mini stream ends before mini sector " + std::to_string(sector));
  }
}

}  // namespace quorvane::cfb
