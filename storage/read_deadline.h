#pragma once
// The moment by which the document being read on a thread must be read. The front door sets it for
// each document; the readers of the project's own formats check it between the parts they read, so
// a file of many small parts ends its read on time instead of running on.
#include <chrono>
#include <optional>

namespace quorvane {

using TReadClock = std::chrono::steady_clock;

// The reason a document past its deadline gives.
inline constexpr const char* kTookTooLongToRead = "took too long to read";

// Sets the deadline of the reads on this thread, `budget` from now, for as long as it lives; the
// one it replaces (of an outer read) comes back after it, and an inner deadline never reaches past
// the outer one.
class TReadDeadline {
 public:
  explicit TReadDeadline(TReadClock::duration budget);
  ~TReadDeadline();
  TReadDeadline(const TReadDeadline&) = delete;
  TReadDeadline& operator=(const TReadDeadline&) = delete;

  TReadClock::time_point At() const { return at_; }

 private:
  TReadClock::time_point at_;
  std::optional<TReadClock::time_point> outer_;
};

// Whether a deadline is set on this thread and has come.
bool ReadDeadlinePassed();

// Raises EStorageError (kTimedOut, kTookTooLongToRead) when ReadDeadlinePassed().
void CheckReadDeadline();

}  // namespace quorvane
