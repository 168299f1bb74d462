#pragma once
// The file's regular sectors and the FAT that links them. FAT sectors are found through the
// header's DIFAT slots and the DIFAT chain, each read only when an entry in it is needed, and kept.
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/byte_source.h"
#include "storage/cfb_chain.h"
#include "storage/cfb_header.h"

namespace quorvane::cfb {

class TRegularSpace final : public TSectorSpace {
 public:
  TRegularSpace(ByteSource& source, const TCfbHeader& header);

  std::uint32_t SectorSize() const override { return header_.sectorSize; }
  std::uint64_t SectorCount() const override { return header_.sectorCount; }
  std::uint32_t Next(std::uint32_t sector) override;
  void ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) override;

 private:
  std::uint32_t EntriesPerSector() const { return header_.sectorSize / 4; }
  // The sector holding part `index` of the FAT.
  std::uint32_t FatSector(std::uint32_t index);
  // The bytes of FAT part `index`, read once.
  const std::vector<std::uint8_t>& FatPart(std::uint32_t index);

  ByteSource& source_;
  const TCfbHeader& header_;
  // FAT sector numbers listed by the DIFAT sectors read so far, in FAT order after the header's.
  std::vector<std::uint32_t> difatListed_;
  std::uint32_t nextDifatSector_;
  TChainWalk difatWalk_{"the DIFAT"};
  std::vector<std::optional<std::vector<std::uint8_t>>> fatParts_;  // by part, as read
};

}  // namespace quorvane::cfb
