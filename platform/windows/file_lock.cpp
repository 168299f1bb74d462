/*
 * Takes a shared or exclusive lock on an existing file without waiting, and holds it by keeping
 * the file's handle open. The file may be renamed or replaced meanwhile, so Names opens a path
 * afresh and compares file identities to tell whether it still leads to the locked file.
 */
#include "platform/file_lock.h"

#include <windows.h>

#include "platform/system_error.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

// The lock covers one byte far past any journal's end: a lock on the bytes themselves would refuse
// their reads to every other handle, the undo's own reader too.
constexpr DWORD kLockedOffsetHigh = 0x7FFFFFFF;

// Sharing deletion lets others rename or remove the file while it is locked. A link is opened
// itself, not its target.
HANDLE OpenOwn(const std::string& path) {
  const auto wide = WidePath(path);
  if (!wide) return INVALID_HANDLE_VALUE;
  return CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace

TFileLock::~TFileLock() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

std::error_code TFileLock::Lock(const std::string& path, TLockKind kind) {
  if (!WidePath(path)) return std::make_error_code(std::errc::invalid_argument);
  HANDLE file = OpenOwn(path);
  if (file == INVALID_HANDLE_VALUE) return LastWindowsError();
  OVERLAPPED at{};
  // The low half stays zero, so the locked byte is at 0x7FFFFFFF00000000; Windows allows locks
  // past a file's end.
  at.OffsetHigh = kLockedOffsetHigh;
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == TLockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (!LockFileEx(file, flags, 0, 1, 0, &at)) {
    // Saved before CloseHandle, which may change the last error, and put back below for
    // LastWindowsError to read.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
      return std::make_error_code(std::errc::operation_would_block);
    SetLastError(error);
    return LastWindowsError();
  }
  handle_ = file;
  return {};
}

bool TFileLock::IsLocked() const { return handle_ != nullptr; }

bool TFileLock::Names(const std::string& path) const {
  if (handle_ == nullptr) return false;
  HANDLE named = OpenOwn(path);
  if (named == INVALID_HANDLE_VALUE) return false;
  const bool same = SameFile(handle_, named);
  CloseHandle(named);
  return same;
}

}  // namespace quorvane
