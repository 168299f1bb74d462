/*
 * Converts file times, counted in 100-nanosecond ticks since 1601, to local time and to packed
 * 32-bit DOS stamps, and unpacks such stamps into a TDateTime. FileTimeToDosDateTime applies no
 * time zone, so a local stamp needs FileTimeToLocalFileTime first. On false, the output argument
 * is left as it was.
 */
#include "platform/file_time.h"

#include <ctime>
#include <limits>

namespace quorvane {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
// From 1601-01-01 to 1970-01-01 and to 1899-12-30 (the TDateTime epoch).
constexpr std::int64_t kSecondsTo1970 = 11'644'473'600;
constexpr std::int64_t kDaysTo18991230 = 109'205;
// Larger values would turn negative in the signed arithmetic.
constexpr TFileTime kMaxFileTime = static_cast<TFileTime>(std::numeric_limits<std::int64_t>::max());

}  // namespace

#ifndef _WIN32
// Windows: platform/windows/local_file_time.cpp, by the Windows time-zone rules.
bool FileTimeToLocalFileTime(TFileTime utc, TFileTime& local) {
  if (utc > kMaxFileTime) return false;
  // Dividing before subtracting rounds down for moments before 1970 too, as the tick count is not
  // negative here.
  const std::int64_t unixSeconds = static_cast<std::int64_t>(utc) / kTicksPerSecond - kSecondsTo1970;
  const std::time_t moment = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  if (localtime_r(&moment, &parts) == nullptr) return false;
  // tm_gmtoff is in seconds east of UTC and includes the daylight saving in force at that moment.
  const std::int64_t offsetTicks = static_cast<std::int64_t>(parts.tm_gmtoff) * kTicksPerSecond;
  const std::int64_t result = static_cast<std::int64_t>(utc) + offsetTicks;  // |offset| < 1 day
  // West of Greenwich, the first hours of 1601 fall below zero.
  if (result < 0) return false;
  local = static_cast<TFileTime>(result);
  return true;
}
#endif

bool FileTimeToDosDateTime(TFileTime time, std::uint32_t& dosDateTime) {
  if (time > kMaxFileTime) return false;
  const std::int64_t seconds = static_cast<std::int64_t>(time) / kTicksPerSecond;
  const std::int64_t secondOfDay = seconds % kSecondsPerDay;
  // A whole day number goes through DecodeDateTime exactly, without rounding.
  const std::int64_t dayNumber = seconds / kSecondsPerDay - kDaysTo18991230;
  // Day 2,958,465 is 9999-12-31, the last that DecodeDateTime accepts.
  if (dayNumber < 0 || dayNumber > 2'958'465) return false;
  const DateTimeParts date = DecodeDateTime(static_cast<TDateTime>(dayNumber));
  // The year has seven bits: 1980 + 127 = 2107.
  if (date.year < 1980 || date.year > 2107) return false;
  const auto hour = static_cast<std::uint32_t>(secondOfDay / 3600);
  const auto minute = static_cast<std::uint32_t>(secondOfDay / 60 % 60);
  const auto second = static_cast<std::uint32_t>(secondOfDay % 60);
  // Seconds are halved to fit five bits, so odd ones round down: 13:45:31 packs as 13, 45 and 15,
  // a low half of 0x6DAF.
  dosDateTime = static_cast<std::uint32_t>(date.year - 1980) << 25 | static_cast<std::uint32_t>(date.month) << 21 |
                static_cast<std::uint32_t>(date.day) << 16 | hour << 11 | minute << 5 | second / 2;
  return true;
}

bool DosDateTimeToDateTime(std::uint32_t dosDateTime, TDateTime& result) {
  DateTimeParts parts;
  parts.year = 1980 + static_cast<int>(dosDateTime >> 25);
  parts.month = static_cast<int>(dosDateTime >> 21 & 0x0F);
  parts.day = static_cast<int>(dosDateTime >> 16 & 0x1F);
  parts.hour = static_cast<int>(dosDateTime >> 11 & 0x1F);
  parts.minute = static_cast<int>(dosDateTime >> 5 & 0x3F);
  parts.second = 2 * static_cast<int>(dosDateTime & 0x1F);
  // The range check happens here: a stamp of 0 has month 0, and a seconds field of 30 gives 60, so
  // both are refused.
  return TryEncodeDateTime(parts, result);
}

}  // namespace quorvane
