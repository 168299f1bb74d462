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
  TMiniSpace(TSectorSpace& regular, std::uint32_t first_mini_fat_sector, std::uint32_t mini_stream_start,
             std::uint64_t mini_stream_size);

  std::uint32_t SectorSize() const override { return kMiniSectorSize; }
  std::uint64_t SectorCount() const override { return sector_count_; }
  std::uint32_t Next(std::uint32_t sector) override;
  void ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) override;

 private:
  TSectorChain mini_fat_;
  TSectorChain mini_stream_;
  std::uint64_t sector_count_;
};

}  // namespace quorvane::cfb
