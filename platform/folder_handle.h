#pragma once
// Folders opened by their real path, so that looking at, moving and removing names stays inside
// that very folder whatever a link on its path leads to later.
#include <string>
#include <system_error>

namespace quorvane {

#ifdef _WIN32
using TFolderHandle = void*;  // a HANDLE
inline constexpr TFolderHandle kNoFolder = nullptr;
#else
using TFolderHandle = int;  // a descriptor
inline constexpr TFolderHandle kNoFolder = -1;
#endif

enum class TRealFolderRefusal {
  None,
  NotAbsolute,   // the path is relative (or holds a zero byte)
  DotComponent,  // a "." or ".." component
  System,        // the system refused a component: see the error
};

// Opens `path` from its root (`/`; on Windows `C:\` or a `\\server\share\`), one component at a
// time relative to the one before, never following a link: the folder opened is the one whose
// real path is `path`. A link, junction, mount point or other reparse point on the way fails with
// std::errc::too_many_symbolic_link_levels (or not_a_directory), a missing one with
// no_such_file_or_directory. kNoFolder when it fails.
TFolderHandle OpenRealFolder(const std::string& path, TRealFolderRefusal& refusal, std::error_code& error);

void CloseFolder(TFolderHandle folder);

// Removes the name `name` of the folder (a file, or a link itself; never a folder).
[[nodiscard]] std::error_code RemoveFileAt(TFolderHandle folder, const std::string& name);

}  // namespace quorvane
