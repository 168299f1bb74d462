/*
 * Expands folders into one flat list of paths by recursion, sorting each folder's entries before
 * visiting them so the result does not depend on the file system's order. A folder that cannot be
 * read becomes an entry with a message, and the listing goes on.
 */
#include "tools/document_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace quorvane::cli {
namespace {

namespace fs = std::filesystem;

struct TFolderEntry {
  std::string name;
  bool isFolder;  // a folder itself, not a link to one
};

void ListFolder(const std::string& folder, std::vector<TListedPath>& listed) {
  std::vector<TFolderEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code statusError;
    // Looks at a link itself and not at its target, so a loop of links cannot trap the recursion.
    const bool isFolder = it->symlink_status(statusError).type() == fs::file_type::directory;
    entries.push_back({it->path().filename().string(), isFolder && !statusError});
  }
  // A failure midway drops the entries read so far: the folder is listed once, with its message.
  if (error) {
    listed.push_back({folder, error.message()});
    return;
  }
  // std::string compares its characters as unsigned bytes.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
  for (const TFolderEntry& entry : entries) {
    if (entry.isFolder) {
      ListFolder(prefix + entry.name, listed);
    } else {
      listed.push_back({prefix + entry.name, std::nullopt});
    }
  }
}

}  // namespace

std::vector<TListedPath> ListPaths(const std::vector<std::string>& paths, bool recursive) {
  std::vector<TListedPath> listed;
  for (const std::string& path : paths) {
    std::error_code error;
    // Follows a link, unlike the test in ListFolder. A path that does not exist yields false and
    // is listed as given.
    if (recursive && fs::is_directory(path, error)) {
      ListFolder(path, listed);
    } else {
      listed.push_back({path, std::nullopt});
    }
  }
  return listed;
}

}  // namespace quorvane::cli
