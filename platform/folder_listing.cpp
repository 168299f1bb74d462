#include "platform/folder_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/file_identity.h"
#include "platform/file_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvane {
namespace {

namespace fs = std::filesystem;

struct TFolderEntry {
  std::string name;
  bool isFolder;  // a folder itself, not a link to one
};

#ifdef _WIN32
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
#else
// A folder's identity on its file system: device and inode number.
using TFolderId = std::pair<dev_t, ino_t>;

bool FolderId(const std::string& folder, TFolderId& id, std::string& problem) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) {
    problem = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  id = {status.st_dev, status.st_ino};
  return true;
}

bool IsFolderItself(const fs::directory_entry& entry) {
  std::error_code statusError;
  const bool isFolder = entry.symlink_status(statusError).type() == fs::file_type::directory;
  return isFolder && !statusError;
}
#endif

// Walks the folders under one given folder; `open` holds the folders on the way down from it, so
// that a folder mounted inside itself is not walked again and again.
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
