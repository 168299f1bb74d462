#pragma once
// Which file a name stands for, so that undo moves only the very file a rename moved.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/folder_handle.h"

namespace quorvane {

// POSIX: device and inode number. Windows: the volume's serial number and the file id (the low 64
// bits of the 128-bit id: all of an NTFS id), which decides; a folder's born is 0 there.
struct TFileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  // The file's birth time in nanoseconds since 1970, 0 where the file system keeps none. A file
  // system may give a removed file's inode number to the next new file; the birth time tells them
  // apart. (NTFS gives a new file a removed name's creation time for 15 s; its file id differs.)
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

// What stands under `name` in the open folder (a link itself, not what it leads to), or the open
// folder itself for an empty name; nullopt when nothing does.
std::optional<TNameStatus> LookAt(TFolderHandle folder, const std::string& name);
// The same for a path, from the current folder.
std::optional<TNameStatus> LookAtPath(const std::string& path);
#ifdef _WIN32
// What a path leads to, through links and junctions (the folder listing's test for a folder met
// inside itself).
std::optional<TNameStatus> LookThroughPath(const std::string& path);
#endif

}  // namespace quorvane
