/*
 * Opens a folder by walking its absolute path from the root, each component relative to the
 * descriptor of the one before, so no link is followed at any step. The caller owns the descriptor
 * returned, can pass it to RemoveFileAt, and gives it up with CloseFolder. Failure yields
 * kNoFolder with the kind in `refusal`; `error` is set only when that kind is System.
 */
#include "platform/folder_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_identity.h"
#include "platform/system_error.h"

namespace quorvane {
namespace {

// A descriptor good for the *at calls only: it needs no right to list the folder.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif

}  // namespace

TFolderHandle OpenRealFolder(const std::string& path, TRealFolderRefusal& refusal, std::error_code& error) {
  refusal = TRealFolderRefusal::None;
  error.clear();
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
    refusal = TRealFolderRefusal::NotAbsolute;
    return kNoFolder;
  }
  int handle = open("/", kFolderFlags);
  // Empty components are skipped, so "/a//b/" opens a and then b, and "/" alone gives the root
  // itself.
  for (std::size_t start = 1; handle >= 0 && start < path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    if (component == "." || component == "..") {
      close(handle);
      refusal = TRealFolderRefusal::DotComponent;
      return kNoFolder;
    }
    const int next = openat(handle, component.c_str(), kFolderFlags);
    // close may overwrite errno, so openat's value is kept and put back for the report after the
    // loop.
    const int failure = errno;
    close(handle);
    handle = next;
    errno = failure;
  }
  // The walk ends on a folder only: statx on the descriptor itself confirms it is one.
  if (handle < 0 || !LookAt(handle, "")) {
    const int failure = errno;
    if (handle >= 0) close(handle);
    refusal = TRealFolderRefusal::System;
    error = ErrnoError(failure);
    return kNoFolder;
  }
  return handle;
}

void CloseFolder(TFolderHandle folder) {
  if (folder >= 0) close(folder);
}

std::error_code RemoveFileAt(TFolderHandle folder, const std::string& name) {
  if (unlinkat(folder, name.c_str(), 0) == 0) return {};
  return ErrnoError(errno);
}

}  // namespace quorvane
