#pragma once
// Giving a file a new name without copying it and without ever replacing what the new name holds.
#include <string>
#include <system_error>

#include "platform/folder_handle.h"

namespace quorvane {

// Moves the file `from` to `to`. Fails, leaving both names untouched, when `to` already exists
// (even as a folder or a dangling link), when `from` does not exist, when either name is not valid
// for the file system (an embedded zero byte included), and where the file system offers no way to
// move without the risk of replacing. Returns the system's error; an empty code when the move was made.
[[nodiscard]] std::error_code MoveFileNoReplace(const std::string& from, const std::string& to);

// The same for two names of one open folder, so that the move stays inside that very folder
// whatever its path leads to meanwhile.
//
// Where the file system knows no no-replace rename, the move is a hard link under the new name and
// then the removal of the old one: a process killed between the two leaves the file under both names,
// never under none. (Windows renames without replacing on every file system.)
[[nodiscard]] std::error_code MoveFileNoReplaceAt(TFolderHandle folder, const std::string& fromName,
                                                  const std::string& toName);

}  // namespace quorvane
