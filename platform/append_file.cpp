/*
 * Wraps the POSIX calls for a file that is newly created and then appended to, beside free
 * functions for folders and the process number. CreateNew sets the descriptor that the other
 * methods use, and failures come back as std::error_code. The destructor closes a file still open
 * but drops the error, so a caller that needs it calls Close.
 */
#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/system_error.h"

namespace quorvane {
namespace {

constexpr mode_t kPrivateFile = 0600;

}  // namespace

TAppendFile::~TAppendFile() {
  if (fd_ >= 0) close(fd_);
}

std::error_code TAppendFile::CreateNew(const std::string& path) {
  // O_EXCL makes this fail when the path already exists, so an existing file is never opened.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, kPrivateFile);
  return fd_ >= 0 ? std::error_code() : ErrnoError(errno);
}

bool TAppendFile::IsOpen() const { return fd_ >= 0; }

std::error_code TAppendFile::Append(std::string_view text) {
  if (fd_ < 0) return ErrnoError(EBADF);
  std::size_t written = 0;
  while (written < text.size()) {
    // A write may take only part: if 4 of 10 bytes go in, the next round writes 6 from offset 4.
    const ssize_t result = write(fd_, text.data() + written, text.size() - written);
    if (result < 0 && errno == EINTR) continue;
    // A result of 0 sets no errno, so EIO stands in and the loop cannot spin.
    if (result <= 0) return ErrnoError(result < 0 ? errno : EIO);
    written += static_cast<std::size_t>(result);
  }
  return {};
}

std::error_code TAppendFile::Sync() { return fdatasync(fd_) == 0 ? std::error_code() : ErrnoError(errno); }

std::error_code TAppendFile::Close() {
  if (fd_ < 0) return {};
  const bool closed = close(fd_) == 0;
  // Saved at once, before another call can change errno.
  const int error = errno;
  fd_ = -1;
  return closed ? std::error_code() : ErrnoError(error);
}

void SyncFolder(const std::string& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

std::string RealFolderPath(const std::string& folder) {
  std::string resolved;
  if (char* real = realpath(folder.c_str(), nullptr)) {
    resolved = real;
    std::free(real);
  }
  return resolved;
}

long ProcessNumber() { return static_cast<long>(getpid()); }

std::string StateFolder(std::string& missing) {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::filesystem::path base;
  // A relative path is passed over in favour of HOME, where /home/u gives
  // /home/u/.local/state/quorvane.
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      missing = "neither XDG_STATE_HOME nor HOME names a folder";
      return "";
    }
    base = std::filesystem::path(home) / ".local" / "state";
  }
  return (base / "quorvane").string();
}

}  // namespace quorvane
