/*
 * Drops progress reports that come too soon after the last one let through.
 */
#include "naming/progress.h"

#include <utility>

namespace quorvane {

// last_ is initialised by calling clock_, so clock_ must stay declared before it.
TProgressThrottle::TProgressThrottle(std::chrono::milliseconds interval, TProgressHandler show, Clock clock)
    : interval_(interval), show_(std::move(show)), clock_(std::move(clock)), last_(clock_()) {}

void TProgressThrottle::operator()(std::size_t done, std::size_t total) {
  const auto now = clock_();
  if (now - last_ < interval_) return;
  last_ = now;
  if (show_) show_(done, total);
}

}  // namespace quorvane
