#pragma once
// Time-zone helpers for tests: a scoped TZ setting, and FILETIMEs of UTC calendar times.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/file_time.h"

namespace quorvane::test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The FILETIME of a UTC calendar time.
inline TFileTime UtcFileTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return static_cast<TFileTime>(timegm(&parts) + 11'644'473'600LL) * 10'000'000ULL;
}

}  // namespace quorvane::test
