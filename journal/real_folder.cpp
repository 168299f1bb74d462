#include "journal/real_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace quorvane {
namespace {

// A descriptor good for the *at calls only: it needs no right to list the folder.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif

std::string OpenProblem(int error, const std::string& path) {
  if (error == ELOOP || error == ENOTDIR) return "the folder's real path is no longer " + path;
  if (error == ENOENT) return "the folder " + path + " is no longer there";
  return "cannot open the folder " + path + ": " + std::system_category().message(error);
}

}  // namespace

TRealFolder::TRealFolder(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
    problem_ = "the folder " + path + " is not an absolute path";
    return;
  }
  handle_ = open("/", kFolderFlags);
  for (std::size_t start = 1; handle_ >= 0 && start < path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    if (component == "." || component == "..") {
      close(handle_);
      handle_ = -1;
      problem_ = "the folder " + path + " holds a . or .. component";
      return;
    }
    const int next = openat(handle_, component.c_str(), kFolderFlags);
    const int error = errno;
    close(handle_);
    handle_ = next;
    errno = error;
  }
  const auto status = handle_ < 0 ? std::nullopt : LookAt(handle_, "");
  if (!status) {
    problem_ = OpenProblem(errno, path);
    if (handle_ >= 0) close(handle_);
    handle_ = -1;
    return;
  }
  identity_ = status->identity;
}

TRealFolder::~TRealFolder() {
  if (handle_ >= 0) close(handle_);
}

TRealFolder::TRealFolder(TRealFolder&& other) noexcept
    : handle_(other.handle_), identity_(other.identity_), problem_(std::move(other.problem_)) {
  other.handle_ = -1;
}

std::optional<TNameStatus> TRealFolder::Look(const std::string& name) const {
  if (handle_ < 0) return std::nullopt;
  return LookAt(handle_, name);
}

}  // namespace quorvane
