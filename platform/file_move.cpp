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

bool Unusable(const std::string& path) { return path.empty() || path.find('\0') != std::string::npos; }

std::error_code SystemError(int error) { return {error, std::system_category()}; }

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
#else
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
#endif

}  // namespace

std::error_code MoveFileNoReplace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (Unusable(from) || Unusable(to)) return SystemError(ERROR_INVALID_NAME);
  const std::wstring wideFrom = Utf16(from);
  const std::wstring wideTo = Utf16(to);
  if (wideFrom.empty() || wideTo.empty()) return SystemError(ERROR_NO_UNICODE_TRANSLATION);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
  if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), 0) != 0) return {};
  return SystemError(static_cast<int>(GetLastError()));
#else
  return MoveNoReplace(AT_FDCWD, from, AT_FDCWD, to);
#endif
}

#ifndef _WIN32
std::error_code MoveFileNoReplaceAt(int folder, const std::string& fromName, const std::string& toName) {
  return MoveNoReplace(folder, fromName, folder, toName);
}
#endif

}  // namespace quorvane
