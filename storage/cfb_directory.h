#pragma once
// The directory: 128-byte entries in a chain of regular sectors, read one entry at a time, and the
// walk over a storage's children, which are kept as a (red-black) binary tree of siblings.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "storage/cfb_chain.h"
#include "storage/cfb_format.h"

namespace quorvane::cfb {

struct TDirectoryEntry {
  // The stored name up to its terminating zero, held in place: walking a directory allocates
  // nothing per entry.
  std::array<char16_t, kNameFieldBytes / 2> nameUnits{};
  std::uint8_t nameLength = 0;
  std::u16string_view Name() const { return {nameUnits.data(), nameLength}; }
  std::uint8_t type = 0;  // as stored: 0 unused, 1 storage, 2 stream, 5 root, others unknown
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  std::uint32_t child = 0;
  std::uint32_t startSector = 0;
  std::uint64_t size = 0;
};

class TDirectory {
 public:
  // With `smallSectors`, the high 32 bits of stored sizes are ignored.
  TDirectory(TSectorSpace& regular, std::uint32_t firstSector, bool smallSectors);

  // Nothing when the directory chain ends before the entry.
  std::optional<TDirectoryEntry> Entry(std::uint32_t id);

  // The children of the storage entry `parent`, in tree order (left, node, right). A link to an
  // unused entry or past the end of the directory's chain ends that branch, as in other readers.
  // Raises on a tree that reaches an entry twice (a cycle, or an entry shared by two branches).
  std::vector<TDirectoryEntry> Children(const TDirectoryEntry& parent, std::uint32_t parentId);

 private:
  TSectorChain chain_;
  bool smallSectors_;
};

}  // namespace quorvane::cfb
