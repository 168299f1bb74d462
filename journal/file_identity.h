#pragma once
// Which file a name stands for, so that undo moves only the very file a rename moved.
#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

struct TFileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  // The file's birth time in nanoseconds since 1970, 0 where the file system keeps none. A file
  // system may give a removed file's inode number to the next new file; the birth time tells them
  // apart.
  std::uint64_t born = 0;
  bool operator==(const TFileIdentity&) const = default;
};

// True when the two identities may be of one file: device and inode agree, and the birth times too
// when both are known.
bool SameFile(const TFileIdentity& a, const TFileIdentity& b);

struct TNameStatus {
  TFileIdentity identity;
  bool folder = false;
};

// What stands under `name` in the open folder `folder` (AT_FDCWD: the current one; a link itself,
// not what it leads to), or the open folder itself for an empty name; nullopt when nothing does.
std::optional<TNameStatus> LookAt(int folder, const std::string& name);

}  // namespace quorvane
