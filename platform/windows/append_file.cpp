/*
 * Creates a file, appends to it, flushes it and closes it through one Win32 handle, which is null
 * while no file is open. CreateNew has to succeed before Append can write. The free functions find
 * a folder's real path, the process number and the user's state folder.
 */
#include "platform/append_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "platform/system_error.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

// WriteFile counts in 32 bits, so a long text goes out in pieces of at most 1 GiB: 2.5 GiB takes
// three full writes.
constexpr DWORD kMaxWriteBytes = 1U << 30;
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

}  // namespace

TAppendFile::~TAppendFile() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

std::error_code TAppendFile::CreateNew(const std::string& path) {
  const auto wide = WidePath(path);
  if (!wide) return ErrnoError(EINVAL);
  // The folder under %LOCALAPPDATA% gives the file the user's own access list: no one else's. It
  // may be renamed while open (marked undone), as on POSIX.
  HANDLE file = CreateFileW(wide->c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CREATE_NEW fails when the name exists, so a file already there is left as it was.
  if (file == INVALID_HANDLE_VALUE) return LastWindowsError();
  handle_ = file;
  return {};
}

bool TAppendFile::IsOpen() const { return handle_ != nullptr; }

// The handle has FILE_APPEND_DATA without FILE_WRITE_DATA, so the system puts each write at the
// file's end. After an error, part of the text may already be there.
std::error_code TAppendFile::Append(std::string_view text) {
  if (handle_ == nullptr) return ErrnoError(EBADF);
  std::size_t written = 0;
  while (written < text.size()) {
    DWORD result = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - written, kMaxWriteBytes));
    if (!WriteFile(handle_, text.data() + written, chunk, &result, nullptr)) return LastWindowsError();
    // A write that succeeds with zero bytes would otherwise keep the loop going forever.
    if (result == 0) return ErrnoError(EIO);
    written += result;
  }
  return {};
}

std::error_code TAppendFile::Sync() { return FlushFileBuffers(handle_) ? std::error_code() : LastWindowsError(); }

std::error_code TAppendFile::Close() {
  if (handle_ == nullptr) return {};
  const bool closed = CloseHandle(handle_) != FALSE;
  // Cleared even when closing failed, so that the destructor does not close the same handle again.
  handle_ = nullptr;
  return closed ? std::error_code() : LastWindowsError();
}

// NTFS keeps its folders' names in its own journal: a flushed file's name lasts with it.
void SyncFolder(const std::string&) {}

std::string RealFolderPath(const std::string& folder) {
  const auto wide = WidePath(folder);
  if (!wide) return "";
  // CreateFileW opens folders only with FILE_FLAG_BACKUP_SEMANTICS. Links are followed here, as
  // the real path is wanted.
  HANDLE handle =
      CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return "";
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
  // On success the length leaves out the closing null; when the buffer is too small, it is the
  // size needed with the null. A path of 300 units returns 301 for the first buffer of 260, which
  // then grows to 302.
  if (length >= path.size()) {
    path.resize(length + 1);
    length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(handle);
  // Zero is a failure, and a length that still does not fit means the path grew between the two
  // calls.
  if (length == 0 || length >= path.size()) return "";
  path.resize(length);
  // The system answers in the long form; the journal keeps the form a user reads.
  if (path.starts_with(kLongUncPrefix)) return "\\\\" + Utf8Text(std::wstring_view(path).substr(kLongUncPrefix.size()));
  if (path.starts_with(kLongPathPrefix)) return Utf8Text(std::wstring_view(path).substr(kLongPathPrefix.size()));
  return Utf8Text(path);
}

long ProcessNumber() { return static_cast<long>(GetCurrentProcessId()); }

std::string StateFolder(std::string& missing) {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || local[0] == L'\0') {
    missing = "LOCALAPPDATA names no folder";
    return "";
  }
  return Utf8Text(local) + "\\Quorvane";
}

}  // namespace quorvane
