#include "platform/folder_handle.h"

#include <windows.h>

#include <string_view>

#include "platform/system_error.h"
#include "platform/windows/nt_files.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

constexpr ACCESS_MASK kFolderAccess = FILE_TRAVERSE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The length of the root of an absolute path: `C:\` or `\\server\share\`; 0 when it has none.
std::size_t RootLength(std::wstring_view path) {
  if (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) return 3;
  if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
  std::size_t at = 2;
  for (int part = 0; part < 2; ++part) {
    const std::size_t start = at;
    while (at < path.size() && !IsSeparator(path[at])) ++at;
    if (at == start || path.substr(start, at - start) == L"." || path.substr(start, at - start) == L"?") return 0;
    if (at < path.size()) ++at;
  }
  return at;
}

// A folder that is a reparse point (junction, mount point, link) is no component of a real path.
std::error_code RefuseReparsePoint(HANDLE folder) {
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
  const auto wide = path.find('\0') == std::string::npos ? WideText(path) : std::nullopt;
  const std::size_t rootLength = wide ? RootLength(*wide) : 0;
  if (rootLength == 0) {
    refusal = TRealFolderRefusal::NotAbsolute;
    return kNoFolder;
  }
  std::wstring root = wide->substr(0, rootLength);
  for (wchar_t& c : root) {
    if (c == L'/') c = L'\\';
  }
  HANDLE handle = CreateFileW(root.c_str(), kFolderAccess | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    refusal = TRealFolderRefusal::System;
    error = LastWindowsError();
    return kNoFolder;
  }
  for (std::size_t start = rootLength; start < wide->size();) {
    std::size_t end = start;
    while (end < wide->size() && !IsSeparator((*wide)[end])) ++end;
    const std::wstring component = wide->substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    if (component == L"." || component == L"..") {
      CloseHandle(handle);
      refusal = TRealFolderRefusal::DotComponent;
      return kNoFolder;
    }
    HANDLE next = OpenAt(handle, component, kFolderAccess, FILE_DIRECTORY_FILE, error);
    CloseHandle(handle);
    if (next != nullptr) error = RefuseReparsePoint(next);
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
  HANDLE file = OpenAt(folder, *wide, DELETE, FILE_NON_DIRECTORY_FILE, error);
  if (file == nullptr) return error;
  error = MarkForRemoval(file);
  CloseHandle(file);
  return error;
}

}  // namespace quorvane
