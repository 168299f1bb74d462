/*
 * Reads a name's device, inode and birth time through statx and compares two such readings.
 * LookAtPath is LookAt based at the current folder; SameFile works on finished readings and never
 * touches the disk.
 */
#include "platform/file_identity.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace quorvane {

bool SameFile(const TFileIdentity& a, const TFileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && (a.born == 0 || b.born == 0 || a.born == b.born);
}

#ifndef _WIN32
namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;

}  // namespace

// Windows: platform/windows/file_identity.cpp.
std::optional<TNameStatus> LookAt(TFolderHandle folder, const std::string& name) {
  struct statx status {};
  // statx accepts an empty name only with AT_EMPTY_PATH, and then reports on the open folder
  // itself.
  const int flags = AT_SYMLINK_NOFOLLOW | (name.empty() ? AT_EMPTY_PATH : 0);
  if (statx(folder, name.c_str(), flags, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0) return std::nullopt;
  TNameStatus found;
  found.identity.device = (static_cast<std::uint64_t>(status.stx_dev_major) << 32) | status.stx_dev_minor;
  found.identity.inode = status.stx_ino;
  // The mask tells whether a birth time was supplied; otherwise born stays 0, which SameFile takes
  // as unknown.
  if ((status.stx_mask & STATX_BTIME) != 0 && status.stx_btime.tv_sec >= 0) {
    found.identity.born =
        static_cast<std::uint64_t>(status.stx_btime.tv_sec) * kNanosecondsPerSecond + status.stx_btime.tv_nsec;
  }
  found.folder = S_ISDIR(status.stx_mode);
  return found;
}

std::optional<TNameStatus> LookAtPath(const std::string& path) { return LookAt(AT_FDCWD, path); }
#endif

}  // namespace quorvane
