#pragma once
// The paths a command works on, with folders opened up on request: the command-line tool's -r and
// the window's "Add the documents in folders".
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct TListedPath {
  std::string path;
  // Set for a path that cannot be worked on: a folder whose entries could not be read (the system's
  // message), or a file whose path is longer than the system takes.
  std::optional<std::string> listingError;
};

// The paths as given; with `recursive`, each folder among them is replaced by the files under it,
// depth first, the names of each folder in byte order. A folder given here may be reached through
// a link; links to folders met inside are never followed, so they stand as paths of their own. A
// folder met again inside itself (a mount of one of its parents) is listed with an error instead of
// being walked once more. Folders are walked by their handles, so the documents of folders deeper
// than the system's longest path are listed too, each with the reason it cannot be read.
std::vector<TListedPath> ListPaths(const std::vector<std::string>& paths, bool recursive);

}  // namespace quorvane
