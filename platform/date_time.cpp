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
  // Leap days of the y full years before this one: for 1899, 474 - 18 + 4 = 460.
  std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

const std::int64_t kDaysTo18991230 = DaysFromCivil(1899, 12, 30);

// The civil date of a day number (days since 0001-01-01, not negative), at once: the years counted
// in 400-year eras from 1 March, as in Howard Hinnant's civil_from_days.
void CivilFromDays(std::int64_t dayNumber, DateTimeParts& parts) {
  constexpr std::int64_t kDaysPerEra = 146'097;
  constexpr std::int64_t kDaysFrom00000301 = 306;  // from 0000-03-01 to 0001-01-01
  const std::int64_t days = dayNumber + kDaysFrom00000301;
  const std::int64_t era = days / kDaysPerEra;
  const std::int64_t dayOfEra = days - era * kDaysPerEra;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  parts.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  parts.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0));
}

}  // namespace

bool TryEncodeDateTime(const DateTimeParts& p, TDateTime& result) {
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12) return false;
  // The month must be in range by now, since DaysInMonth indexes its table with it.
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
  CivilFromDays(dayNumber, parts);
  const std::int64_t seconds = ms / 1000;
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return parts;
}

}  // namespace quorvane
