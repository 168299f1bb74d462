#include "platform/folder_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

struct TFolderEntry {
  std::string name;
  bool isFolder;  // a folder itself, not a link to one
};

// A folder's identity on its file system: device and inode number.
using TFolderId = std::pair<dev_t, ino_t>;

// Walks the folders under one given folder; `open` holds the folders on the way down from it, so
// that a folder mounted inside itself is not walked again and again.
class TFolderWalk {
 public:
  explicit TFolderWalk(std::vector<TListedPath>& listed) : listed_(listed) {}

  void List(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
      listed_.push_back({folder, std::error_code(errno, std::generic_category()).message()});
      return;
    }
    const TFolderId id{status.st_dev, status.st_ino};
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
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      std::error_code statusError;
      const bool isFolder = it->symlink_status(statusError).type() == fs::file_type::directory;
      entries.push_back({it->path().filename().string(), isFolder && !statusError});
    }
    if (error) {
      listed_.push_back({folder, error.message()});
      return;
    }
    // std::string compares its characters as unsigned bytes.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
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
    if (recursive && fs::is_directory(path, error)) {
      TFolderWalk(listed).List(path);
    } else {
      listed.push_back({path, std::nullopt});
    }
  }
  return listed;
}

}  // namespace quorvane
