#pragma once
// Time-zone helpers for tests: a scoped TZ setting, and FILETIMEs of UTC calendar times.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/file_time.h"

namespace quorvane::test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    SetEnvironmentVariable("TZ", zone);
    tzset();
  }
  ~ScopedTimeZone() {
    SetEnvironmentVariable("TZ", previous_);
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The FILETIME of a UTC calendar time.
inline TFileTime UtcFileTime(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date = std::chrono::year(year) / month / day;
  const auto unixSeconds = date.time_since_epoch() / seconds(1) + (hour * 60 + minute) * 60 + second;
  return static_cast<TFileTime>(unixSeconds + 11'644'473'600LL) * 10'000'000ULL;
}

}  // namespace quorvane::test
