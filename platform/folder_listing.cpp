#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

struct TFolderEntry {
  std::string name;
  bool isFolder;  // a folder itself, not a link to one
};

// A folder's identity on its file system: device and inode number.
using TFolderId = std::pair<dev_t, ino_t>;

std::optional<TFolderId> IdOf(int folder) {
  struct stat status {};
  if (fstat(folder, &status) != 0) return std::nullopt;
  return TFolderId{status.st_dev, status.st_ino};
}

// The entries of the open folder, sorted by name as bytes; false with errno when it cannot be read.
bool ReadEntries(int folder, std::vector<TFolderEntry>& entries) {
  const int listing = dup(folder);
  DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
  if (dir == nullptr) {
    const int error = errno;
    if (listing >= 0) close(listing);
    errno = error;
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      isFolder = fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
    }
    entries.push_back({std::string(name), isFolder});
    errno = 0;
  }
  const int error = errno;
  closedir(dir);
  errno = error;
  if (error != 0) return false;
  // std::string compares its characters as unsigned bytes.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return true;
}

// Walks the folders under one given folder by their handles, each opened from its parent, so that
// folders deeper than the system's longest path are walked too: their documents are listed, each
// with the reason it cannot be read by its path. Only one folder is open at a time; going back up
// reopens the parent through "..", checked to be the folder left. `open` holds the folders on the
// way down, so that a folder mounted inside itself is not walked again and again.
class TFolderWalk {
 public:
  explicit TFolderWalk(std::vector<TListedPath>& listed) : listed_(listed) {}
  ~TFolderWalk() { Close(); }
  TFolderWalk(const TFolderWalk&) = delete;
  TFolderWalk& operator=(const TFolderWalk&) = delete;

  void List(const std::string& top) {
    // The folder given may be reached through a link.
    const int folder = open(top.c_str(), kFolderFlags);
    if (folder < 0) {
      listed_.push_back({top, SystemMessage(errno)});
      return;
    }
    if (!Enter(folder, top)) return;
    while (!frames_.empty()) {
      TFrame& frame = frames_.back();
      if (frame.next == frame.entries.size()) {
        Leave();
        continue;
      }
      const TFolderEntry& entry = frame.entries[frame.next++];
      const std::string path = (frame.path.ends_with('/') ? frame.path : frame.path + '/') + entry.name;
      if (!entry.isFolder) {
        listed_.push_back({path, PathProblem(path)});
        continue;
      }
      const int child = openat(current_, entry.name.c_str(), kFolderFlags | O_NOFOLLOW);
      if (child < 0) {
        listed_.push_back({path, SystemMessage(errno)});
        continue;
      }
      Enter(child, path);
    }
  }

 private:
  struct TFrame {
    std::string path;
    TFolderId id;
    std::vector<TFolderEntry> entries;
    std::size_t next = 0;
  };

  static std::optional<std::string> PathProblem(const std::string& path) {
    if (path.size() < PATH_MAX) return std::nullopt;
    return "its path is longer than the system's limit of " + std::to_string(PATH_MAX) + " bytes";
  }

  void Close() {
    if (current_ >= 0) close(current_);
    current_ = -1;
  }

  // Makes the open folder `folder` the current one, with its entries; false, after listing why,
  // when it cannot be walked.
  bool Enter(int folder, const std::string& path) {
    const auto id = IdOf(folder);
    TFrame frame{path, id.value_or(TFolderId{}), {}, 0};
    std::optional<std::string> problem;
    if (!id) {
      problem = SystemMessage(errno);
    } else if (open_.contains(*id)) {
      problem = "the folder holds itself";
    } else if (!ReadEntries(folder, frame.entries)) {
      problem = SystemMessage(errno);
    }
    if (problem) {
      listed_.push_back({path, problem});
      close(folder);
      return false;
    }
    Close();
    current_ = folder;
    open_.insert(frame.id);
    frames_.push_back(std::move(frame));
    return true;
  }

  // Done with the current folder: back in its parent, reopened through "..", or by its path when
  // that fails; a parent that is no longer the folder left is not walked further, and is listed so.
  void Leave() {
    open_.erase(frames_.back().id);
    frames_.pop_back();
    if (frames_.empty()) return;
    TFrame& parent = frames_.back();
    int folder = current_ < 0 ? -1 : openat(current_, "..", kFolderFlags);
    if (folder >= 0 && IdOf(folder) != parent.id) {
      close(folder);
      folder = -1;
    }
    if (folder < 0 && !PathProblem(parent.path)) {
      folder = open(parent.path.c_str(), kFolderFlags);
      if (folder >= 0 && IdOf(folder) != parent.id) {
        close(folder);
        folder = -1;
      }
    }
    Close();
    current_ = folder;
    if (folder < 0) {
      listed_.push_back({parent.path, "the folder moved while it was walked"});
      parent.next = parent.entries.size();
    }
  }

  std::vector<TListedPath>& listed_;
  std::vector<TFrame> frames_;
  std::set<TFolderId> open_;
  int current_ = -1;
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
