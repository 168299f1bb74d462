#include "storage/cfb_directory.h"

#include <algorithm>
#include <array>

#include "storage/cfb_format.h"

namespace quorvane::cfb {
namespace {

// Field offsets within an entry.
constexpr std::size_t kNameLengthAt = 64;
constexpr std::size_t kTypeAt = 66;
constexpr std::size_t kLeftAt = 68;
constexpr std::size_t kRightAt = 72;
constexpr std::size_t kChildAt = 76;
constexpr std::size_t kStartSectorAt = 116;
constexpr std::size_t kSizeAt = 120;

// Room made at once for the children of a storage: a document's root rarely holds more.
constexpr std::size_t kUsualChildren = 8;

bool IsLink(std::uint32_t id) { return id <= kMaxEntry; }

// The name field holds UTF-16 units up to a terminating zero; the stored byte length (which counts
// that zero) is trusted only as far as the field reaches.
void DecodeName(std::span<const std::uint8_t> raw, TDirectoryEntry& entry) {
  const std::size_t units = std::min<std::size_t>(LoadU16(raw, kNameLengthAt), kNameFieldBytes) / 2;
  std::uint8_t length = 0;
  while (length < units) {
    const auto unit = static_cast<char16_t>(LoadU16(raw, 2 * std::size_t{length}));
    if (unit == 0) break;
    entry.nameUnits[length++] = unit;
  }
  entry.nameLength = length;
}

}  // namespace

TDirectory::TDirectory(TSectorSpace& regular, std::uint32_t firstSector, bool smallSectors)
    : chain_(regular, firstSector, "the directory"), smallSectors_(smallSectors) {}

std::optional<TDirectoryEntry> TDirectory::Entry(std::uint32_t id) {
  std::array<std::uint8_t, kEntrySize> raw{};
  if (!chain_.Read(std::uint64_t{id} * kEntrySize, raw)) return std::nullopt;
  TDirectoryEntry entry;
  DecodeName(raw, entry);
  entry.type = raw[kTypeAt];
  entry.left = LoadU32(raw, kLeftAt);
  entry.right = LoadU32(raw, kRightAt);
  entry.child = LoadU32(raw, kChildAt);
  entry.startSector = LoadU32(raw, kStartSectorAt);
  entry.size = LoadU64(raw, kSizeAt);
  if (smallSectors_) entry.size &= 0xFFFFFFFFu;
  return entry;
}

std::vector<TDirectoryEntry> TDirectory::Children(const TDirectoryEntry& parent, std::uint32_t parentId) {
  std::vector<TDirectoryEntry> children;
  children.reserve(kUsualChildren);
  TMarkedSet reached;
  reached.Mark(parentId);
  std::vector<TDirectoryEntry> pending;  // entries whose left subtree is being walked
  std::uint32_t link = parent.child;
  for (;;) {
    while (IsLink(link)) {
      std::optional<TDirectoryEntry> entry = Entry(link);
      if (!entry || entry->type == kUnusedType) break;
      if (!reached.Mark(link)) Corrupt("the directory tree reaches entry " + std::to_string(link) + " twice");
      link = entry->left;
      pending.push_back(std::move(*entry));
    }
    if (pending.empty()) break;
    children.push_back(std::move(pending.back()));
    pending.pop_back();
    link = children.back().right;
  }
  return children;
}

}  // namespace quorvane::cfb
