/*
 * Renames by full paths, or by two names within a folder that is already open; the second way
 * works through handles, so the folder's own path is not looked up again.
 */
#include "platform/file_move.h"

#include <windows.h>

#include "platform/system_error.h"
#include "platform/windows/nt_files.h"
#include "platform/windows/wide_text.h"

namespace quorvane {

std::error_code MoveFileNoReplace(const std::string& from, const std::string& to) {
  const auto wideFrom = WidePath(from);
  const auto wideTo = WidePath(to);
  if (!wideFrom || !wideTo) return ErrnoError(EINVAL);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
  if (MoveFileExW(wideFrom->c_str(), wideTo->c_str(), 0) != 0) return {};
  return LastWindowsError();
}

std::error_code MoveFileNoReplaceAt(TFolderHandle folder, const std::string& fromName, const std::string& toName) {
  const auto wideFrom = WideText(fromName);
  const auto wideTo = WideText(toName);
  if (!wideFrom || !wideTo || fromName.find('\0') != std::string::npos || toName.find('\0') != std::string::npos)
    return ErrnoError(EINVAL);
  std::error_code error;
  // Renaming through a handle needs DELETE access to the file. The same folder handle serves to
  // find the old name and to place the new one.
  HANDLE file = OpenAt(folder, *wideFrom, DELETE, 0, error);
  if (file == nullptr) return error;
  error = RenameInto(file, folder, *wideTo);
  CloseHandle(file);
  return error;
}

}  // namespace quorvane
