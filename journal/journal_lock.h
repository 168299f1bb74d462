#pragma once
// The lock an undo holds on its journal, so that two undos of one journal never run at once.
#include <string>

#include "platform/file_lock.h"

namespace quorvane {

inline constexpr const char* kBeingUndoneReason = "this journal is being undone";

class TJournalLock {
 public:
  // Takes the lock on the file at `path` (the journal's first part) without waiting: the system's
  // lock on the open file, which goes with the process that holds it, whatever ends it. Locked()
  // is false when another undo holds it or the file cannot be opened; Problem() says why.
  explicit TJournalLock(const std::string& path);
  ~TJournalLock();
  TJournalLock(const TJournalLock&) = delete;
  TJournalLock& operator=(const TJournalLock&) = delete;

  bool Locked() const { return lock_.IsLocked(); }
  const std::string& Problem() const { return problem_; }
  // True while the lock is held and `path` still names the locked file: a journal marked undone
  // meanwhile by the undo that held the lock before has another name.
  bool Holds(const std::string& path) const;

 private:
  TFileLock lock_;
  std::string problem_;
};

// True when an undo holds the lock on the journal whose first part is at `path` now.
bool BeingUndone(const std::string& path);

}  // namespace quorvane
