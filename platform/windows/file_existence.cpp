#include <windows.h>

#include "platform/file_paths.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

DWORD AttributesOf(const std::string& path) {
  const auto wide = WidePath(path);
  return wide ? GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
}

// True when the link or junction at `path` leads to a folder.
bool LeadsToFolder(const std::string& path) {
  const auto wide = WidePath(path);
  if (!wide) return false;
  HANDLE target =
      CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (target == INVALID_HANDLE_VALUE) return false;
  FILE_BASIC_INFO info{};
  const bool folder = GetFileInformationByHandleEx(target, FileBasicInfo, &info, sizeof info) &&
                      (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(target);
  return folder;
}

}  // namespace

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  // A link counts unless it leads to a folder; a dangling link still occupies the name.
  return !LeadsToFolder(path);
}

bool NameTaken(const std::string& path) { return AttributesOf(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace quorvane
