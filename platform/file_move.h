#pragma once
// Giving a file a new name without copying it and without ever replacing what the new name holds.
#include <string>

namespace quorvane {

// Moves the file `from` to `to`. Fails, leaving both names untouched, when `to` already exists
// (even as a folder or a dangling link), when `from` does not exist, when either name is not valid
// for the file system (an embedded zero byte included), and where the file system offers no way to
// move without the risk of replacing. errno (GetLastError on Windows) tells why.
bool MoveFileNoReplace(const std::string& from, const std::string& to);

}  // namespace quorvane
