/*
 * Answers which sector follows another and reads sectors, loading the FAT piece by piece as links
 * are asked for. Next picks the part holding the entry, FatPart loads and remembers it, and
 * FatSector locates it, from the header's list first and then along the DIFAT chain. That walk
 * resumes where the last one stopped, at next_difat_sector_.
 */
#include "platform/cfb_regular_space.h"

#include <string>

namespace quorvane::cfb {

TRegularSpace::TRegularSpace(ByteSource& source, const TCfbHeader& header)
    : source_(source), header_(header), next_difat_sector_(header.first_difat_sector) {}

std::uint32_t TRegularSpace::Next(std::uint32_t sector) {
  // With 128 entries per sector, the link of sector 300 is slot 44 of part 2.
  const std::vector<std::uint32_t>& part = FatPart(sector / EntriesPerSector());
  const std::uint32_t slot = sector % EntriesPerSector();
  // Only a part cut short by the end of the file can be smaller than the slot asks for.
  if (slot >= part.size()) Corrupt("the file ends inside the FAT entry of sector " + std::to_string(sector));
  return part[slot];
}

void TRegularSpace::ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) {
  ReadExactly(source_, header_.SectorOffset(sector) + offset, out, "sector " + std::to_string(sector));
}

std::uint32_t TRegularSpace::FatSector(std::uint32_t index) {
  if (index < kHeaderDifatSlots) return header_.difat[index];
  const std::uint32_t listed_per_sector = EntriesPerSector() - 1;  // the last slot links onwards
  while (difat_listed_.size() <= index - kHeaderDifatSlots) {
    const std::uint32_t sector = next_difat_sector_;
    // A list that ends too early is not raised here: FatPart's range check gets the marker and
    // names the entries that have no sector.
    if (sector == kEndOfChain || sector == kFreeSector) return kEndOfChain;
    if (sector >= SectorCount()) Corrupt("the DIFAT refers to sector " + std::to_string(sector) + ", which is not in the file");
    if (sector >= difat_visited_.size()) difat_visited_.resize(std::size_t{sector} + 1, false);
    // A DIFAT that loops would otherwise feed the same entries into the list again and again.
    if (difat_visited_[sector]) Corrupt("the DIFAT comes back to sector " + std::to_string(sector));
    difat_visited_[sector] = true;
    std::vector<std::uint8_t> raw(header_.sector_size);
    ReadSector(sector, 0, raw);
    // With 128 slots, 127 are FAT sectors and the link is read from byte 508.
    for (std::uint32_t slot = 0; slot < listed_per_sector; ++slot) difat_listed_.push_back(LoadU32(raw, 4 * slot));
    next_difat_sector_ = LoadU32(raw, 4 * listed_per_sector);
  }
  return difat_listed_[index - kHeaderDifatSlots];
}

const std::vector<std::uint32_t>& TRegularSpace::FatPart(std::uint32_t index) {
  if (auto known = fat_parts_.find(index); known != fat_parts_.end()) return known->second;
  const std::uint32_t sector = FatSector(index);
  if (sector >= SectorCount()) {
    Corrupt("the FAT has no sector for entries from " + std::to_string(std::uint64_t{index} * EntriesPerSector()));
  }
  // A last FAT sector cut short by the end of the file keeps the entries that are there.
  std::vector<std::uint8_t> raw(header_.sector_size);
  raw.resize(source_.ReadAt(header_.SectorOffset(sector), raw));
  // The division drops a trailing entry of which only one to three bytes are there.
  std::vector<std::uint32_t> entries(raw.size() / 4);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = LoadU32(raw, 4 * i);
  return fat_parts_.emplace(index, std::move(entries)).first->second;
}

}  // namespace quorvane::cfb
