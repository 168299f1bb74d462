/*
 * Follows a chain of sectors, each naming the next, and reads bytes by their position in it.
 * SectorAt extends the known part of the chain only as far as asked and remembers it, so later
 * reads do not walk it again. Each new sector passes through TChainWalk, which checks it against
 * the sector count and uses TMarkedSet to catch loops. Read and ReadAvailable both find their
 * sectors this way.
 */
#include "storage/cfb_chain.h"

#include <algorithm>
#include <string>

#include "storage/cfb_format.h"
#include "storage/read_deadline.h"
#include "storage/storage_error.h"

namespace quorvane::cfb {

// True the first time a number is given, false after that. Low numbers use the fixed set; rest_
// grows only when a higher one comes.
bool TMarkedSet::Mark(std::size_t number) {
  if (number < kMarkedInPlace) {
    const bool marked = first_.test(number);
    first_.set(number);
    return !marked;
  }
  const std::size_t later = number - kMarkedInPlace;
  if (later >= rest_.size()) rest_.resize(later + 1, false);
  const bool marked = rest_[later];
  rest_[later] = true;
  return !marked;
}

bool TChainWalk::StepOnto(std::uint32_t sector, std::uint64_t sectorCount) {
  // A marker ends the chain. This comes before the range check, which would otherwise take the
  // marker for a sector number.
  if (IsMarker(sector)) return false;
  if (sector >= sectorCount) {
    Corrupt(std::string(what_) + " refers to sector " + std::to_string(sector) + ", which is not in the file");
  }
  if (!visited_.Mark(sector)) Corrupt(std::string(what_) + " comes back to sector " + std::to_string(sector));
  return true;
}

TSectorChain::TSectorChain(TSectorSpace& space, std::uint32_t first, const char* what)
    : space_(space), walk_(what), pending_(first) {}

void TSectorChain::Append(std::uint32_t sector) {
  if (known_ < kUsualLength) {
    firstSectors_[known_] = sector;
  } else {
    moreSectors_.push_back(sector);
  }
  ++known_;
}

std::optional<std::uint32_t> TSectorChain::SectorAt(std::uint64_t index) {
  while (known_ <= index && !ended_) {
    // The clock is asked at the first step and then every so many: a long chain still ends on time,
    // and a small document's chains cost no look at it per sector.
    if (known_ % kStepsPerDeadlineCheck == 0) CheckReadDeadline();
    // The first step uses the sector given to the constructor; later ones ask for the successor of
    // the last known sector. known_ grows only once a step is accepted, so a step that raised is
    // tried again by the next call.
    if (known_ > 0) pending_ = space_.Next(Sector(known_ - 1));
    if (!walk_.StepOnto(pending_, space_.SectorCount())) {
      ended_ = true;
      break;
    }
    Append(pending_);
  }
  if (index < known_) return Sector(static_cast<std::size_t>(index));
  return std::nullopt;
}

// False means the chain ended early, and the front of out may already be filled. With 512-byte
// sectors, 100 bytes at offset 1000 take 24 from index 1 and 76 from index 2.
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
      // Asks for no more than one sector's bytes at a time, so done counts exactly what arrived
      // before the chain ended or broke.
      if (!Read(offset, out.subspan(done, count))) break;
    } catch (const EStorageError&) {
      // With nothing read there is no partial result to give, so the error goes to the caller.
      if (done == 0) throw;
      break;  // the same break raises again when a later read starts at it
    }
    done += count;
    offset += count;
  }
  return done;
}

}  // namespace quorvane::cfb
