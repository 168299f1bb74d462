#include "platform/date_time.h"

#include <cmath>
#include <cstdint>

namespace quorvane {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 0001 (day 0) to the given date, proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::int64_t y = year - 1;
  std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

const std::int64_t kDaysTo18991230 = DaysFromCivil(1899, 12, 30);

}  // namespace

bool TryEncodeDateTime(const DateTimeParts& p, TDateTime& result) {
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12) return false;
  if (p.day < 1 || p.day > DaysInMonth(p.year, p.month)) return false;
  if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59) return false;
  const double days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - kDaysTo18991230);
  const double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
  // Before 1899-12-30 the integral part counts backwards while the fraction still runs forward.
  result = days >= 0 ? days + time : days - time;
  return true;
}

DateTimeParts DecodeDateTime(TDateTime value) {
  DateTimeParts parts;
  if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0) return parts;
  // Whole milliseconds since 1899-12-30, with the fraction read as a forward time of day.
  const double wholeDays = std::trunc(value);
  const double fraction = std::fabs(value - wholeDays);
  std::int64_t ms = static_cast<std::int64_t>(std::llround(fraction * kMillisecondsPerDay));
  std::int64_t dayNumber = static_cast<std::int64_t>(wholeDays) + kDaysTo18991230;
  if (ms >= static_cast<std::int64_t>(kMillisecondsPerDay)) {
    ms -= static_cast<std::int64_t>(kMillisecondsPerDay);
    dayNumber += wholeDays >= 0 ? 1 : -1;
  }
  // Civil date from the day number (days since 0001-01-01).
  int year = static_cast<int>(dayNumber / 366) + 1;
  while (DaysFromCivil(year + 1, 1, 1) <= dayNumber) ++year;
  int month = 1;
  while (month < 12 && DaysFromCivil(year, month + 1, 1) <= dayNumber) ++month;
  parts.year = year;
  parts.month = month;
  parts.day = static_cast<int>(dayNumber - DaysFromCivil(year, month, 1)) + 1;
  const std::int64_t seconds = ms / 1000;
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return parts;
}

}  // namespace quorvane
