#include "platform/folder_listing.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/file_identity.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

struct TFolderEntry {
  std::string name;
  bool isFolder;  // a folder itself, not a link to one
};

// A folder's identity: its volume's serial number and its file id.
using TFolderId = std::pair<std::uint64_t, std::uint64_t>;

bool FolderId(const std::string& folder, TFolderId& id, std::string& problem) {
  const auto status = LookThroughPath(folder);
  if (!status) {
    problem = std::error_code(ENOENT, std::generic_category()).message();
    return false;
  }
  id = {status->identity.device, status->identity.inode};
  return true;
}

// A folder itself: links, junctions and mount points to folders are reparse points.
bool IsFolderItself(const fs::directory_entry& entry) {
  const DWORD attributes = GetFileAttributesW(entry.path().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Walks the folders under one given folder by their paths, which Windows takes far longer than any
// folder is deep; `open` holds the folders on the way down from it, so that a folder mounted inside
// itself is not walked again and again.
class TFolderWalk {
 public:
  explicit TFolderWalk(std::vector<TListedPath>& listed) : listed_(listed) {}

  void List(const std::string& folder) {
    TFolderId id;
    std::string problem;
    if (!FolderId(folder, id, problem)) {
      listed_.push_back({folder, problem});
      return;
    }
    if (!open_.insert(id).second) {
      listed_.push_back({folder, "the folder holds itself"});
      return;
    }
    ListEntries(folder);
    open_.erase(id);
  }

 private:
  void ListEntries(const std::string& folder) {
    std::vector<TFolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(FileSystemPath(folder), error), end; !error && it != end; it.increment(error)) {
      entries.push_back({it->path().filename().string(), IsFolderItself(*it)});
    }
    if (error) {
      listed_.push_back({folder, error.message()});
      return;
    }
    // std::string compares its characters as unsigned bytes.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    const std::string prefix = IsPathSeparator(folder.back()) ? folder : folder + kPathSeparator;
    for (const TFolderEntry& entry : entries) {
      if (entry.isFolder) {
        List(prefix + entry.name);
      } else {
        listed_.push_back({prefix + entry.name, std::nullopt});
      }
    }
  }

  std::vector<TListedPath>& listed_;
  std::set<TFolderId> open_;
};

}  // namespace

std::vector<TListedPath> ListPaths(const std::vector<std::string>& paths, bool recursive) {
  std::vector<TListedPath> listed;
  for (const std::string& path : paths) {
    std::error_code error;
    if (recursive && fs::is_directory(FileSystemPath(path), error)) {
      TFolderWalk(listed).List(path);
    } else {
      listed.push_back({path, std::nullopt});
    }
  }
  return listed;
}

}  // namespace quorvane
