#include "storage/cfb_regular_space.h"

#include <string>

namespace quorvane::cfb {

TRegularSpace::TRegularSpace(ByteSource& source, const TCfbHeader& header)
    : source_(source), header_(header), nextDifatSector_(header.firstDifatSector) {}

std::uint32_t TRegularSpace::Next(std::uint32_t sector) {
  // With 128 entries per sector, sector 300 is entry 44 of part 2, at byte 176.
  const std::vector<std::uint8_t>& part = FatPart(sector / EntriesPerSector());
  const std::size_t at = std::size_t{sector % EntriesPerSector()} * 4;
  // A part can be shorter than a sector, since FatPart keeps only the bytes the file delivered.
  if (part.size() < at + 4) Corrupt("the file ends inside the FAT entry of sector " + std::to_string(sector));
  return LoadU32(part, at);
}

void TRegularSpace::ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) {
  if (source_.ReadAt(header_.SectorOffset(sector) + offset, out) != out.size()) {
    Corrupt("the file ends inside sector " + std::to_string(sector));
  }
}

std::uint32_t TRegularSpace::FatSector(std::uint32_t index) {
  if (index < kHeaderDifatSlots) return header_.difat[index];
  const std::uint32_t listedPerSector = EntriesPerSector() - 1;  // the last slot links onwards
  while (difatListed_.size() <= index - kHeaderDifatSlots) {
    const std::uint32_t sector = nextDifatSector_;
    if (!difatWalk_.StepOnto(sector, SectorCount())) return kEndOfChain;
    std::vector<std::uint8_t> raw(header_.sectorSize);
    ReadSector(sector, 0, raw);
    for (std::uint32_t slot = 0; slot < listedPerSector; ++slot) difatListed_.push_back(LoadU32(raw, 4 * slot));
    nextDifatSector_ = LoadU32(raw, 4 * listedPerSector);
  }
  return difatListed_[index - kHeaderDifatSlots];
}

const std::vector<std::uint8_t>& TRegularSpace::FatPart(std::uint32_t index) {
  // Only sectors inside the file are looked up, so `index` stays below the parts the file needs.
  if (index >= fatParts_.size()) fatParts_.resize(std::size_t{index} + 1);
  std::optional<std::vector<std::uint8_t>>& part = fatParts_[index];
  if (part) return *part;
  const std::uint32_t sector = FatSector(index);
  if (sector >= SectorCount()) {
    Corrupt("the FAT has no sector for entries from " + std::to_string(std::uint64_t{index} * EntriesPerSector()));
  }
  // A last FAT sector cut short by the end of the file keeps the entries that are there.
  part.emplace(header_.sectorSize);
  part->resize(source_.ReadAt(header_.SectorOffset(sector), *part));
  return *part;
}

}  // namespace quorvane::cfb
