/*
 * Identifies a file by one statx call on its name and decides whether two such identities may be
 * the same file.
 */
#include "journal/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace quorvane {
namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;

}  // namespace

bool SameFile(const TFileIdentity& a, const TFileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && (a.born == 0 || b.born == 0 || a.born == b.born);
}

std::optional<TNameStatus> LookAt(int folder, const std::string& name) {
  struct statx status {};
  const int flags = AT_SYMLINK_NOFOLLOW | (name.empty() ? AT_EMPTY_PATH : 0);
  // Any failure ends here as nullopt, a folder that may not be searched as well as a missing name.
  if (statx(folder, name.c_str(), flags, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0) return std::nullopt;
  TNameStatus found;
  // Major number above, minor below: 8:1 becomes 0x800000001.
  found.identity.device = (static_cast<std::uint64_t>(status.stx_dev_major) << 32) | status.stx_dev_minor;
  found.identity.inode = status.stx_ino;
  // A time before 1970 would wrap when unsigned, so it stays 0, unknown.
  if ((status.stx_mask & STATX_BTIME) != 0 && status.stx_btime.tv_sec >= 0) {
    found.identity.born =
        static_cast<std::uint64_t>(status.stx_btime.tv_sec) * kNanosecondsPerSecond + status.stx_btime.tv_nsec;
  }
  found.folder = S_ISDIR(status.stx_mode);
  return found;
}

}  // namespace quorvane
