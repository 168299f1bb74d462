/*
 * Follows a chain of sectors lazily and serves reads at byte offsets along it. Read turns an
 * offset into an index in the chain, SectorAt extends the remembered list just far enough, and the
 * space supplies links and bytes.
 */
#include "platform/cfb_chain.h"

#include <algorithm>

#include "platform/cfb_format.h"

namespace quorvane::cfb {

TSectorChain::TSectorChain(TSectorSpace& space, std::uint32_t first, std::string what)
    : space_(space), what_(std::move(what)), pending_(first) {}

std::optional<std::uint32_t> TSectorChain::SectorAt(std::uint64_t index) {
  while (sectors_.size() <= index && !ended_) {
    // While the list is empty, pending_ is still the first sector given to the constructor.
    if (!sectors_.empty()) pending_ = space_.Next(sectors_.back());
    if (pending_ == kEndOfChain || pending_ == kFreeSector) {
      ended_ = true;
      break;
    }
    if (pending_ >= space_.SectorCount()) {
      Corrupt(what_ + " refers to sector " + std::to_string(pending_) + ", which is not in the file");
    }
    if (pending_ >= visited_.size()) visited_.resize(std::size_t{pending_} + 1, false);
    // Without this a looped chain would go on growing sectors_ without reaching an end.
    if (visited_[pending_]) Corrupt(what_ + " comes back to sector " + std::to_string(pending_));
    visited_[pending_] = true;
    sectors_.push_back(pending_);
  }
  if (index < sectors_.size()) return sectors_[index];
  return std::nullopt;
}

bool TSectorChain::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
  const std::uint32_t size = space_.SectorSize();
  while (!out.empty()) {
    const std::optional<std::uint32_t> sector = SectorAt(offset / size);
    // What was copied before the chain ran out stays in out.
    if (!sector) return false;
    const auto within = static_cast<std::uint32_t>(offset % size);
    // With 512-byte sectors, 100 bytes from offset 1000 take 24 from index 1 (within is 488), then
    // 76 from index 2.
    const std::size_t count = std::min<std::size_t>(out.size(), size - within);
    space_.ReadSector(*sector, within, out.first(count));
    out = out.subspan(count);
    offset += count;
  }
  return true;
}

}  // namespace quorvane::cfb
