#pragma once
// Sector chains: the sectors of one stream, linked through an allocation table, found lazily and
// checked as they are followed (every number in range, no sector twice).
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvane::cfb {

// Where sectors live and how they are linked: regular sectors in the file with the FAT, or mini
// sectors in the mini stream with the mini FAT.
class TSectorSpace {
 public:
  virtual ~TSectorSpace() = default;
  virtual std::uint32_t SectorSize() const = 0;
  // Sector numbers at or above this do not exist.
  virtual std::uint64_t SectorCount() const = 0;
  // The allocation table's entry for an existing sector.
  virtual std::uint32_t Next(std::uint32_t sector) = 0;
  // Copies bytes of an existing sector, or raises when they are not there.
  virtual void ReadSector(std::uint32_t sector, std::uint32_t offset, std::span<std::uint8_t> out) = 0;
};

// Which numbers (sectors, directory entries) have been met: the first ones are marked in place, so
// that the walks of a small file allocate nothing to be checked.
class TMarkedSet {
 public:
  // Marks `number`; false when it was marked already.
  bool Mark(std::size_t number);

 private:
  static constexpr std::size_t kMarkedInPlace = 256;
  std::bitset<kMarkedInPlace> first_;
  std::vector<bool> rest_;  // from kMarkedInPlace on
};

// The steps of one walk along a chain, checked as they are taken, so that a walk ends at the first
// marker and never loops.
class TChainWalk {
 public:
  // `what` names the chain in error messages, e.g. "the DIFAT"; it must outlive the walk.
  explicit TChainWalk(const char* what) : what_(what) {}

  // Steps onto `sector` of a space of `sectorCount` sectors. False when it is a marker, which ends
  // the chain; raises when it lies outside the space or the walk has been on it before.
  bool StepOnto(std::uint32_t sector, std::uint64_t sectorCount);

 private:
  const char* what_;
  TMarkedSet visited_;
};

class TSectorChain {
 public:
  // `what` names the chain in error messages, e.g. "the directory"; it must outlive the chain.
  TSectorChain(TSectorSpace& space, std::uint32_t first, const char* what);

  // The sector at `index` in the chain, or nothing when the chain ends (at a marker) first.
  // Raises on a sector number outside the space and on a chain that comes back to a sector.
  std::optional<std::uint32_t> SectorAt(std::uint64_t index);

  // Copies the chain's bytes at `offset`; false when the chain ends before all of them.
  bool Read(std::uint64_t offset, std::span<std::uint8_t> out);
  // Copies the chain's bytes at `offset` up to the first one that cannot be reached (the chain
  // ends or breaks there) and returns how many. Raises only when the break comes before the first
  // byte, so a chain broken after the bytes a reader needs still serves them.
  std::size_t ReadAvailable(std::uint64_t offset, std::span<std::uint8_t> out);

 private:
  // Sectors kept in place: the chains of a small document are rarely longer.
  static constexpr std::size_t kUsualLength = 8;
  // Steps along the chain between two looks at the read's deadline.
  static constexpr std::size_t kStepsPerDeadlineCheck = 64;

  std::uint32_t Sector(std::size_t index) const {
    return index < kUsualLength ? firstSectors_[index] : moreSectors_[index - kUsualLength];
  }
  void Append(std::uint32_t sector);

  TSectorSpace& space_;
  TChainWalk walk_;
  std::uint32_t pending_;  // the next link not yet followed
  bool ended_ = false;
  std::size_t known_ = 0;  // sectors of the chain found so far
  std::array<std::uint32_t, kUsualLength> firstSectors_{};
  std::vector<std::uint32_t> moreSectors_;
};

}  // namespace quorvane::cfb
