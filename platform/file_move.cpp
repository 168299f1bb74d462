#include "platform/file_move.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/fs.h>
#elif defined(__APPLE__)
#include <stdio.h>
#endif

namespace quorvane {
namespace {

bool Unusable(const std::string& path) { return path.empty() || path.find('\0') != std::string::npos; }

std::error_code SystemError(int error) { return {error, std::system_category()}; }

std::error_code MoveNoReplace(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
  if (Unusable(from) || Unusable(to)) return SystemError(EINVAL);
#if defined(__APPLE__)
  if (renameatx_np(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_EXCL) == 0) return {};
  return SystemError(errno);
#else
#if defined(__linux__)
  if (syscall(SYS_renameat2, fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // Some file systems do not know the flag; a hard link gives the same guarantee where they allow it.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return SystemError(errno);
#endif
  // A second link cannot take a name that is in use, so the old name can go once it stands.
  if (linkat(fromFolder, from.c_str(), toFolder, to.c_str(), 0) != 0) return SystemError(errno);
  if (unlinkat(fromFolder, from.c_str(), 0) != 0) {
    // Keep the document under one name only: give up the new one again.
    const int error = errno;
    unlinkat(toFolder, to.c_str(), 0);
    return SystemError(error);
  }
  return {};
#endif
}

}  // namespace

std::error_code MoveFileNoReplace(const std::string& from, const std::string& to) {
  return MoveNoReplace(AT_FDCWD, from, AT_FDCWD, to);
}

std::error_code MoveFileNoReplaceAt(TFolderHandle folder, const std::string& fromName, const std::string& toName) {
  return MoveNoReplace(folder, fromName, folder, toName);
}

}  // namespace quorvane
