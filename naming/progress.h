#pragma once
// How a long command tells how far it has come, and a gate that lets only a few of those reports
// through, so that showing them costs next to nothing however many rows a command runs over.
#include <chrono>
#include <cstddef>
#include <functional>

namespace quorvane {

// Told after each row or path: `done` of `total` are through.
using TProgressHandler = std::function<void(std::size_t done, std::size_t total)>;

// Hands a report on to `show` only once `interval` has passed since the gate was made or since the
// report it last handed on; the others are dropped. A command shorter than the interval shows none.
class TProgressThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  TProgressThrottle(std::chrono::milliseconds interval, TProgressHandler show,
                    Clock clock = std::chrono::steady_clock::now);

  void operator()(std::size_t done, std::size_t total);

 private:
  std::chrono::milliseconds interval_;
  TProgressHandler show_;
  Clock clock_;
  std::chrono::steady_clock::time_point last_;
};

// Calls the handler when there is one.
inline void ReportProgress(const TProgressHandler& progress, std::size_t done, std::size_t total) {
  if (progress) progress(done, total);
}

}  // namespace quorvane
