/*
 * Opens a folder by walking its absolute path, each component from the handle of the one before,
 * and refuses a reparse point anywhere below the root. The caller receives a handle to give to
 * CloseFolder, or kNoFolder with the reason in `refusal` and, for system failures, in `error`.
 * RemoveFileAt then works on a name within such a folder.
 */
#include "platform/folder_handle.h"

#include <windows.h>

#include <string_view>

#include "platform/file_paths.h"
#include "platform/system_error.h"
#include "platform/windows/nt_files.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

// RefuseReparsePoint needs the right to read attributes on each folder it checks.
constexpr ACCESS_MASK kFolderAccess = FILE_TRAVERSE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A folder that is a reparse point (junction, mount point, link) is no component of a real path.
std::error_code RefuseReparsePoint(HANDLE folder) {
  // Asking the open handle rather than the path makes the answer hold for the very folder the walk
  // continues from.
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(folder, FileAttributeTagInfo, &tag, sizeof tag)) return LastWindowsError();
  if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ErrnoError(ELOOP);
  if ((tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ErrnoError(ENOTDIR);
  return {};
}

}  // namespace

TFolderHandle OpenRealFolder(const std::string& path, TRealFolderRefusal& refusal, std::error_code& error) {
  refusal = TRealFolderRefusal::None;
  error.clear();
  const std::size_t rootBytes = RootLength(path);
  const auto wide = path.find('\0') == std::string::npos ? WideText(path) : std::nullopt;
  if (rootBytes == 0 || !wide) {
    refusal = TRealFolderRefusal::NotAbsolute;
    return kNoFolder;
  }
  // The root's names are ASCII or not, the same count of UTF-16 units follows as of bytes only for
  // ASCII: the root is measured again in the wide form.
  std::wstring root = *WideText(path.substr(0, rootBytes));
  const std::size_t rootLength = root.size();
  for (wchar_t& c : root) {
    if (c == L'/') c = L'\\';
  }
  // The root has no parent handle to start from, so it alone is opened by path.
  HANDLE handle =
      CreateFileW(root.c_str(), kFolderAccess | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    refusal = TRealFolderRefusal::System;
    error = LastWindowsError();
    return kNoFolder;
  }
  // With a root of three units, `C:\a\\b` is read from 3, 5 and 6: `a` is opened, the empty
  // component skipped, then `b` opened. A path that is only a root skips the loop and yields the
  // root's handle.
  for (std::size_t start = rootLength; start < wide->size();) {
    std::size_t end = start;
    while (end < wide->size() && !IsSeparator((*wide)[end])) ++end;
    const std::wstring component = wide->substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    // A dot component would lead to the same folder or back up, so it is refused, not resolved.
    if (component == L"." || component == L"..") {
      CloseHandle(handle);
      refusal = TRealFolderRefusal::DotComponent;
      return kNoFolder;
    }
    HANDLE next = OpenAt(handle, component, kFolderAccess, FILE_DIRECTORY_FILE, error);
    // The parent is closed whether or not the child opened, so the walk keeps one folder open
    // between steps.
    CloseHandle(handle);
    if (next != nullptr) error = RefuseReparsePoint(next);
    // Either the open failed or the opened folder was refused; only the second leaves a handle to
    // close.
    if (error) {
      if (next != nullptr) CloseHandle(next);
      refusal = TRealFolderRefusal::System;
      return kNoFolder;
    }
    handle = next;
  }
  return handle;
}

void CloseFolder(TFolderHandle folder) {
  if (folder != kNoFolder) CloseHandle(folder);
}

std::error_code RemoveFileAt(TFolderHandle folder, const std::string& name) {
  const auto wide = name.find('\0') == std::string::npos ? WideText(name) : std::nullopt;
  if (!wide) return ErrnoError(EINVAL);
  std::error_code error;
  // FILE_NON_DIRECTORY_FILE makes the open fail when the name is a folder's.
  HANDLE file = OpenAt(folder, *wide, DELETE, FILE_NON_DIRECTORY_FILE, error);
  if (file == nullptr) return error;
  error = MarkForRemoval(file);
  CloseHandle(file);
  return error;
}

}  // namespace quorvane
