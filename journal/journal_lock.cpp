#include "journal/journal_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quorvane {
namespace {

int OpenJournal(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

int Lock(int handle, int kind) {
  int result = 0;
  while ((result = flock(handle, kind | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return result;
}

}  // namespace

TJournalLock::TJournalLock(const std::string& path) {
  const int handle = OpenJournal(path);
  if (handle < 0) {
    problem_ = path + ": " + std::system_category().message(errno);
    return;
  }
  if (Lock(handle, LOCK_EX) != 0) {
    problem_ = path + ": " + (errno == EWOULDBLOCK ? kBeingUndoneReason : std::system_category().message(errno));
    close(handle);
    return;
  }
  handle_ = handle;
}

TJournalLock::~TJournalLock() {
  if (handle_ >= 0) close(handle_);
}

bool TJournalLock::Holds(const std::string& path) const {
  struct stat locked {
  }, named{};
  return handle_ >= 0 && fstat(handle_, &locked) == 0 && lstat(path.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

bool BeingUndone(const std::string& path) {
  const int handle = OpenJournal(path);
  if (handle < 0) return false;
  // A shared lock is refused only while an undo holds the exclusive one.
  const bool held = Lock(handle, LOCK_SH) != 0 && errno == EWOULDBLOCK;
  close(handle);
  return held;
}

}  // namespace quorvane
