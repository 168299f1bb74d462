/*
 * Keeps one optional deadline per thread, which nested TReadDeadline objects replace and put back,
 * so they must end in reverse order of their creation, on the thread that made them.
 */
#include "storage/read_deadline.h"

#include <algorithm>

#include "storage/storage_error.h"

namespace quorvane {
namespace {

thread_local std::optional<TReadClock::time_point> currentDeadline;

}  // namespace

TReadDeadline::TReadDeadline(TReadClock::duration budget) : at_(TReadClock::now() + budget), outer_(currentDeadline) {
  // With 5 s left outside, a budget of 10 s still ends after 5.
  if (outer_) at_ = std::min(at_, *outer_);
  currentDeadline = at_;
}

TReadDeadline::~TReadDeadline() { currentDeadline = outer_; }

bool ReadDeadlinePassed() { return currentDeadline && TReadClock::now() >= *currentDeadline; }

void CheckReadDeadline() {
  if (ReadDeadlinePassed()) {
    throw EStorageError(EStorageError::kTimedOut, kTookTooLongToRead);
  }
}

}  // namespace quorvane
