#pragma once
// The mini sectors of small streams: 64-byte pieces of the mini stream (the root entry's own
// chain of regular sectors), linked through the mini FAT (a chain of regular sectors too).
#include <cstdint>

#include "storage/cfb_chain.h"
#include "storage/cfb_format.h"

namespace quorvane::cfb {

class TMiniSpace final : public TSectorSpace {
 public:
  // Raises when the mini stream's size could not fit the file's regular sectors.
  TMiniSpace(TSectorSpace& regular, std::uint32_t firstMiniFatSector, std::uint32_t miniStreamStart,
             std::uint64_t miniStreamSize);

  std::uint32_t SectorSize() const override { return kMiniSectorSize; }
  std::uint64_t SectorCount() const override { return sectorCount_; }
  std::uint32_t Next(std::uint32_t sector) override;
  void ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) override;

 private:
  TSectorChain miniFat_;
  TSectorChain miniStream_;
  std::uint64_t sectorCount_;
};

}  // namespace quorvane::cfb
