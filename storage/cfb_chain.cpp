#include "storage/cfb_chain.h"

#include <algorithm>
#include <string>

#include "storage/cfb_format.h"
#include "storage/read_deadline.h"
#include "storage/storage_error.h"

namespace quorvane::cfb {

bool TChainWalk::StepOnto(std::uint32_t sector, std::uint64_t sectorCount) {
  if (IsMarker(sector)) return false;
  if (sector >= sectorCount) {
    Corrupt(std::string(what_) + " refers to sector " + std::to_string(sector) + ", which is not in the file");
  }
  if (sector >= visited_.size()) visited_.resize(std::size_t{sector} + 1, false);
  if (visited_[sector]) Corrupt(std::string(what_) + " comes back to sector " + std::to_string(sector));
  visited_[sector] = true;
  return true;
}

TSectorChain::TSectorChain(TSectorSpace& space, std::uint32_t first, const char* what)
    : space_(space), walk_(what), pending_(first) {
  sectors_.reserve(kUsualLength);
}

std::optional<std::uint32_t> TSectorChain::SectorAt(std::uint64_t index) {
  while (sectors_.size() <= index && !ended_) {
    CheckReadDeadline();
    if (!sectors_.empty()) pending_ = space_.Next(sectors_.back());
    if (!walk_.StepOnto(pending_, space_.SectorCount())) {
      ended_ = true;
      break;
    }
    sectors_.push_back(pending_);
  }
  if (index < sectors_.size()) return sectors_[index];
  return std::nullopt;
}

bool TSectorChain::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
  const std::uint32_t size = space_.SectorSize();
  while (!out.empty()) {
    const std::optional<std::uint32_t> sector = SectorAt(offset / size);
    if (!sector) return false;
    const auto within = static_cast<std::uint32_t>(offset % size);
    const std::size_t count = std::min<std::size_t>(out.size(), size - within);
    space_.ReadSector(*sector, within, out.first(count));
    out = out.subspan(count);
    offset += count;
  }
  return true;
}

std::size_t TSectorChain::ReadAvailable(std::uint64_t offset, std::span<std::uint8_t> out) {
  const std::uint32_t size = space_.SectorSize();
  std::size_t done = 0;
  while (done < out.size()) {
    const auto within = static_cast<std::uint32_t>(offset % size);
    const std::size_t count = std::min<std::size_t>(out.size() - done, size - within);
    try {
      if (!Read(offset, out.subspan(done, count))) break;
    } catch (const EStorageError&) {
      if (done == 0) throw;
      break;  // the same break raises again when a later read starts at it
    }
    done += count;
    offset += count;
  }
  return done;
}

}  // namespace quorvane::cfb
