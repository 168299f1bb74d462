/*
 * Builds error codes that compare alike across systems. On Windows, several native codes fold into
 * one errno value through ErrnoError, and LastWindowsError feeds the calling thread's last error
 * through the same mapping.
 */
#include "platform/system_error.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>

namespace quorvane {

std::error_code ErrnoError(int error) { return {error, std::generic_category()}; }

std::string ErrnoMessage(int error) { return std::generic_category().message(error); }

#ifdef _WIN32
// The mapping loses detail on purpose of comparison: a missing file, a missing path and an invalid
// drive all become ENOENT.
std::error_code WindowsError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
      return ErrnoError(ENOENT);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return ErrnoError(EEXIST);
    case ERROR_DIR_NOT_EMPTY:
      return ErrnoError(ENOTEMPTY);
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return ErrnoError(EACCES);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
    case ERROR_NO_UNICODE_TRANSLATION:
      return ErrnoError(EINVAL);
    case ERROR_FILENAME_EXCED_RANGE:
      return ErrnoError(ENAMETOOLONG);
    case ERROR_NOT_SAME_DEVICE:
      return ErrnoError(EXDEV);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ErrnoError(ENOSPC);
    case ERROR_WRITE_PROTECT:
      return ErrnoError(EROFS);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ErrnoError(ENOMEM);
    case ERROR_CANT_RESOLVE_FILENAME:
      return ErrnoError(ELOOP);
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ErrnoError(ENOTSUP);
    case ERROR_INVALID_HANDLE:
      return ErrnoError(EBADF);
    default:
      // The system category keeps the number from being read as an errno value. Code 0 also lands
      // here and gives an error_code that tests false.
      return {static_cast<int>(code), std::system_category()};
  }
}

// Call it straight after the failing call, since a later Windows call may replace the stored code.
std::error_code LastWindowsError() { return WindowsError(GetLastError()); }
#endif

}  // namespace quorvane
