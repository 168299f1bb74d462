/*
 * Opens, renames and removes files through ntdll calls that take an open folder handle plus one
 * name, so no folder path is looked up again between steps. OpenAt gives the caller a raw handle
 * to close, and RenameInto and MarkForRemoval act on such a handle. NTSTATUS failures go through
 * NtError and come back as std::error_code.
 */
#include "platform/windows/nt_files.h"

#include <winternl.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/system_error.h"

namespace quorvane {
namespace {

constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A separator would let the name reach below the folder, and ntdll does not resolve "." or ".." as
// kernel32 does.
bool IsSingleName(const std::wstring& name) {
  return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/") == std::wstring::npos;
}

}  // namespace

std::error_code NtError(long status) { return WindowsError(RtlNtStatusToDosError(status)); }

HANDLE OpenAt(HANDLE folder, const std::wstring& name, ACCESS_MASK access, unsigned long options,
              std::error_code& error) {
  if (!IsSingleName(name)) {
    error = ErrnoError(EINVAL);
    return nullptr;
  }
  UNICODE_STRING objectName;
  objectName.Buffer = const_cast<wchar_t*>(name.c_str());
  // Length counts bytes without a terminator: "a.txt" gives 10.
  objectName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  objectName.MaximumLength = objectName.Length;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &objectName, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK status{};
  HANDLE handle = nullptr;
  // FILE_OPEN takes only a name that exists and creates nothing. SYNCHRONIZE is added because
  // FILE_SYNCHRONOUS_IO_NONALERT requires it.
  const NTSTATUS result =
      NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &status, nullptr, 0, kShareAll, FILE_OPEN,
                   options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (result < 0) {
    error = NtError(result);
    return nullptr;
  }
  error.clear();
  return handle;
}

std::error_code RenameInto(HANDLE file, HANDLE folder, const std::wstring& name) {
  if (!IsSingleName(name)) return ErrnoError(EINVAL);
  const std::size_t nameBytes = name.size() * sizeof(wchar_t);
  // The name sits at the end of the structure, so the buffer is sized by hand: "a.txt" takes 10
  // bytes after the offset, plus 2 that stay zero.
  std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFORMATION, FileName) + nameBytes + sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
  rename->ReplaceIfExists = FALSE;
  rename->RootDirectory = folder;
  rename->FileNameLength = static_cast<ULONG>(nameBytes);
  std::memcpy(rename->FileName, name.data(), nameBytes);
  IO_STATUS_BLOCK status{};
  const NTSTATUS result =
      NtSetInformationFile(file, &status, rename, static_cast<ULONG>(buffer.size()), FileRenameInformation);
  return result < 0 ? NtError(result) : std::error_code();
}

// The handle must have been opened with DELETE access, as for RenameInto.
std::error_code MarkForRemoval(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  IO_STATUS_BLOCK status{};
  const NTSTATUS result = NtSetInformationFile(file, &status, &disposition, sizeof disposition,
                                               static_cast<FILE_INFORMATION_CLASS>(FileDispositionInformation));
  return result < 0 ? NtError(result) : std::error_code();
}

}  // namespace quorvane
