#include "platform/file_move.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <linux/fs.h>
#elif defined(__APPLE__)
#include <stdio.h>
#endif

namespace quorvane {
namespace {

bool HasEmbeddedZero(const std::string& path) { return path.find('\0') != std::string::npos; }

#ifdef _WIN32
std::wstring Utf16(const std::string& text) {
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), length);
  }
  return wide;
}
#endif

}  // namespace

bool MoveFileNoReplace(const std::string& from, const std::string& to) {
  if (HasEmbeddedZero(from) || HasEmbeddedZero(to) || from.empty() || to.empty()) {
    errno = EINVAL;
    return false;
  }
#ifdef _WIN32
  const std::wstring wideFrom = Utf16(from);
  const std::wstring wideTo = Utf16(to);
  if (wideFrom.empty() || wideTo.empty()) return false;
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
  return MoveFileExW(wideFrom.c_str(), wideTo.c_str(), 0) != 0;
#elif defined(__APPLE__)
  return renamex_np(from.c_str(), to.c_str(), RENAME_EXCL) == 0;
#else
#if defined(__linux__)
  if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Some file systems do not know the flag; a hard link gives the same guarantee where they allow it.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
  // A second link cannot take a name that is in use, so the old name can go once it stands.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  if (unlink(from.c_str()) != 0) {
    // Keep the document under one name only: give up the new one again.
    const int error = errno;
    unlink(to.c_str());
    errno = error;
    return false;
  }
  return true;
#endif
}

}  // namespace quorvane
