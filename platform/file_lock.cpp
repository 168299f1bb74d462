/*
 * Takes a flock on a read-only descriptor, which the object keeps from a successful Lock until its
 * destructor closes it and so lets the lock go. Names compares that descriptor with what the path
 * holds now.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"

namespace quorvane {

TFileLock::~TFileLock() {
  if (fd_ >= 0) close(fd_);
}

std::error_code TFileLock::Lock(const std::string& path, TLockKind kind) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that stands under the name.
  const int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (handle < 0) return ErrnoError(errno);
  int result = 0;
  while ((result = flock(handle, (kind == TLockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB)) != 0 &&
         errno == EINTR) {
  }
  if (result != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    close(handle);
    return error == EWOULDBLOCK ? std::make_error_code(std::errc::operation_would_block) : ErrnoError(error);
  }
  fd_ = handle;
  return {};
}

bool TFileLock::IsLocked() const { return fd_ >= 0; }

bool TFileLock::Names(const std::string& path) const {
  struct stat locked {
  }, named{};
  // lstat reads a link put in the file's place as itself, so it does not match.
  return fd_ >= 0 && fstat(fd_, &locked) == 0 && lstat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
         locked.st_ino == named.st_ino;
}

}  // namespace quorvane
