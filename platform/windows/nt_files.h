#pragma once
// Names opened relative to an open folder through ntdll: kernel32 opens paths only, and its rename
// with a root folder fails under wine.
#include <windows.h>

#include <string>
#include <system_error>

namespace quorvane {

// The error of an NTSTATUS.
std::error_code NtError(long status);

// Opens the single name `name` inside `folder` (never a path: no separator, ".", ".." or empty
// name), the name itself when it is a reparse point. nullptr when it fails, with `error` set.
HANDLE OpenAt(HANDLE folder, const std::wstring& name, ACCESS_MASK access, unsigned long options,
              std::error_code& error);

// Gives the open file the name `name` in `folder`, never replacing what that name holds.
std::error_code RenameInto(HANDLE file, HANDLE folder, const std::wstring& name);

// Marks the open file for removal when its last handle closes.
std::error_code MarkForRemoval(HANDLE file);

}  // namespace quorvane
