#include "platform/file_identity.h"

#include <windows.h>

#include <cstring>

#include "platform/windows/nt_files.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

constexpr std::uint64_t kTicksTo1970 = 116'444'736'000'000'000;
constexpr std::uint64_t kNanosecondsPerTick = 100;

std::optional<TNameStatus> StatusOf(HANDLE file) {
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) return std::nullopt;
  TNameStatus found;
  FILE_ID_INFO id{};
  if (GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
    found.identity.device = id.VolumeSerialNumber;
    std::memcpy(&found.identity.inode, id.FileId.Identifier, sizeof found.identity.inode);
  } else {
    // Older systems: the 64-bit index, which is all of an NTFS file id.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    found.identity.device = info.dwVolumeSerialNumber;
    found.identity.inode = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  }
  // The file id decides: NTFS gives a new file a removed name's creation time for 15 s
  // ("tunnelling"), but never its id (an MFT record with a sequence number). The creation time
  // tells files apart only where ids come back at once (wine's are inode numbers); a folder's is
  // left out, as wine's change with the names inside.
  const auto created = static_cast<std::uint64_t>(basic.CreationTime.QuadPart);
  const bool folder = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!folder && created > kTicksTo1970) found.identity.born = (created - kTicksTo1970) * kNanosecondsPerTick;
  found.folder = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                 (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  return found;
}

std::optional<TNameStatus> StatusOfPath(const std::string& path, DWORD flags) {
  const auto wide = WidePath(path);
  if (!wide) return std::nullopt;
  HANDLE file = CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  auto found = StatusOf(file);
  CloseHandle(file);
  return found;
}

}  // namespace

std::optional<TNameStatus> LookAt(TFolderHandle folder, const std::string& name) {
  if (name.empty()) return StatusOf(folder);
  const auto wide = name.find('\0') == std::string::npos ? WideText(name) : std::nullopt;
  if (!wide) return std::nullopt;
  std::error_code error;
  HANDLE file = OpenAt(folder, *wide, FILE_READ_ATTRIBUTES, 0, error);
  if (file == nullptr) return std::nullopt;
  auto found = StatusOf(file);
  CloseHandle(file);
  return found;
}

std::optional<TNameStatus> LookAtPath(const std::string& path) {
  return StatusOfPath(path, FILE_FLAG_OPEN_REPARSE_POINT);
}

std::optional<TNameStatus> LookThroughPath(const std::string& path) { return StatusOfPath(path, 0); }

}  // namespace quorvane
