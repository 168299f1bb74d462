#include "journal/journal_lock.h"

#include <system_error>

namespace quorvane {

TJournalLock::TJournalLock(const std::string& path) {
  if (const std::error_code error = lock_.Lock(path, TLockKind::Exclusive))
    problem_ = path + ": " + (error == std::errc::operation_would_block ? kBeingUndoneReason : error.message());
}

TJournalLock::~TJournalLock() = default;

bool TJournalLock::Holds(const std::string& path) const { return lock_.Names(path); }

bool BeingUndone(const std::string& path) {
  TFileLock lock;
  // A shared lock is refused only while an undo holds the exclusive one.
  return lock.Lock(path, TLockKind::Shared) == std::errc::operation_would_block;
}

}  // namespace quorvane
