#include "packages/property_values.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

#include "platform/file_time.h"

namespace quorvane {
namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kDaysFrom1601To18991230 = 109'205;
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;
// A duration's numbers are capped here and its sum at kMaxDurationSeconds, so nothing can overflow.
constexpr std::int64_t kMaxDurationPart = 1'000'000'000;
constexpr std::int64_t kMaxDurationSeconds = kMaxCount * 60;

constexpr bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Reads a run of digits from the front of `text`, saturating at `cap`; nullopt when there is none.
std::optional<std::int64_t> TakeNumber(std::string_view& text, std::int64_t cap) {
  std::size_t length = 0;
  std::int64_t value = 0;
  while (length < text.size() && IsDigit(text[length])) {
    value = value > cap / 10 ? cap : std::min(cap, value * 10 + (text[length] - '0'));
    ++length;
  }
  if (length == 0) return std::nullopt;
  text.remove_prefix(length);
  return value;
}

// Exactly `width` digits from the front of `text`.
std::optional<int> TakeDigits(std::string_view& text, std::size_t width) {
  if (text.size() < width) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(width);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// The zone's offset from UTC in minutes; nullopt when `text` is not exactly Z or +hh:mm / -hh:mm.
std::optional<int> ParseZone(std::string_view text) {
  if (text == "Z") return 0;
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  const int sign = text.front() == '-' ? -1 : 1;
  text.remove_prefix(1);
  const auto hours = TakeDigits(text, 2);
  if (!hours || !TakeChar(text, ':')) return std::nullopt;
  const auto minutes = TakeDigits(text, 2);
  if (!minutes || !text.empty() || *hours > 23 || *minutes > 59) return std::nullopt;
  return sign * (*hours * 60 + *minutes);
}

// The written parts of a date and its zone (nullopt for none); false when the text is no date.
bool ParseDateParts(std::string_view text, DateTimeParts& parts, std::optional<int>& zone) {
  parts = DateTimeParts{};
  parts.month = parts.day = 1;
  const auto year = TakeDigits(text, 4);
  if (!year) return false;
  parts.year = *year;
  if (text.empty()) return true;
  if (!TakeChar(text, '-')) return false;
  const auto month = TakeDigits(text, 2);
  if (!month) return false;
  parts.month = *month;
  if (text.empty()) return true;
  if (!TakeChar(text, '-')) return false;
  const auto day = TakeDigits(text, 2);
  if (!day) return false;
  parts.day = *day;
  if (TakeChar(text, 'T')) {
    const auto hour = TakeDigits(text, 2);
    if (!hour || !TakeChar(text, ':')) return false;
    const auto minute = TakeDigits(text, 2);
    if (!minute) return false;
    parts.hour = *hour;
    parts.minute = *minute;
    if (TakeChar(text, ':')) {
      const auto second = TakeDigits(text, 2);
      if (!second) return false;
      parts.second = *second;
      if (TakeChar(text, '.') && !TakeNumber(text, kMaxCount)) return false;
    }
  }
  if (text.empty()) return true;
  zone = ParseZone(text);
  return zone.has_value();
}

// Days from 1601-01-01 to the date of `parts`; false when the date or the time is impossible.
bool DaysSince1601(const DateTimeParts& parts, std::int64_t& days) {
  TDateTime whole = 0;
  if (!TryEncodeDateTime(parts, whole)) return false;
  DateTimeParts midnight = parts;
  midnight.hour = midnight.minute = midnight.second = 0;
  TDateTime value = 0;
  if (!TryEncodeDateTime(midnight, value)) return false;
  days = static_cast<std::int64_t>(value) + kDaysFrom1601To18991230;
  return true;
}

// The local TDateTime of a moment given in the zone `offsetMinutes` east of UTC.
TDateTime ZonedToLocal(const DateTimeParts& parts, int offsetMinutes) {
  std::int64_t days = 0;
  if (!DaysSince1601(parts, days)) return 0;
  const std::int64_t utcSeconds =
      days * kSecondsPerDay + parts.hour * 3600 + parts.minute * 60 + parts.second - offsetMinutes * 60;
  TFileTime local = 0;
  if (utcSeconds < 0 || !FileTimeToLocalFileTime(static_cast<TFileTime>(utcSeconds * kTicksPerSecond), local)) {
    return 0;
  }
  const auto localSeconds = static_cast<std::int64_t>(local / kTicksPerSecond);
  // A whole day number decodes exactly, so the calendar date of the local moment comes back unrounded.
  const auto localDay = static_cast<TDateTime>(localSeconds / kSecondsPerDay - kDaysFrom1601To18991230);
  DateTimeParts localParts = DecodeDateTime(localDay);
  // A day past the last year decodes to no date at all (the parts of day 0): encoding it back tells.
  TDateTime decodedDay = 0;
  if (!TryEncodeDateTime({localParts.year, localParts.month, localParts.day}, decodedDay) || decodedDay != localDay) {
    return 0;
  }
  const std::int64_t secondOfDay = localSeconds % kSecondsPerDay;
  localParts.hour = static_cast<int>(secondOfDay / 3600);
  localParts.minute = static_cast<int>(secondOfDay / 60 % 60);
  localParts.second = static_cast<int>(secondOfDay % 60);
  TDateTime result = 0;
  if (localParts.year < kFirstYear || localParts.year > kLastYear || !TryEncodeDateTime(localParts, result)) return 0;
  return result;
}

}  // namespace

std::int32_t ParseCount(std::string_view text) {
  text = Trimmed(text);
  const auto value = TakeNumber(text, kMaxCount + 1);
  if (!value || !text.empty() || *value > kMaxCount) return 0;
  return static_cast<std::int32_t>(*value);
}

TDateTime ParsePropertyDate(std::string_view text) {
  DateTimeParts parts;
  std::optional<int> zone;
  if (!ParseDateParts(Trimmed(text), parts, zone)) return 0;
  return LocalPropertyDate(parts, zone);
}

TDateTime LocalPropertyDate(const DateTimeParts& parts, std::optional<int> zone) {
  const bool never = parts.year == kFirstYear && parts.month == 1 && parts.day == 1 && parts.hour == 0 &&
                     parts.minute == 0 && parts.second == 0;
  if (never || parts.year < kFirstYear) return 0;
  if (zone) return ZonedToLocal(parts, *zone);
  TDateTime result = 0;
  return TryEncodeDateTime(parts, result) ? result : 0;
}

std::int32_t ParseDurationMinutes(std::string_view text) {
  text = Trimmed(text);
  if (!TakeChar(text, 'P') || text.empty()) return 0;
  // Seconds per unit, in the order the units may appear: date part, then time part after 'T'.
  struct TUnit {
    char letter;
    std::int64_t seconds;
  };
  static constexpr TUnit kDateUnits[] = {
      {'Y', 365 * kSecondsPerDay}, {'M', 30 * kSecondsPerDay}, {'W', 7 * kSecondsPerDay}, {'D', kSecondsPerDay}};
  static constexpr TUnit kTimeUnits[] = {{'H', 3600}, {'M', 60}, {'S', 1}};
  std::int64_t seconds = 0;
  const auto takeUnits = [&](std::span<const TUnit> units) {
    std::size_t next = 0;
    while (!text.empty() && IsDigit(text.front())) {
      const auto count = TakeNumber(text, kMaxDurationPart);
      if (TakeChar(text, '.') && !TakeNumber(text, kMaxCount)) return false;  // fractions dropped
      while (next < units.size() && (text.empty() || text.front() != units[next].letter)) ++next;
      if (next == units.size()) return false;
      text.remove_prefix(1);
      seconds = std::min(seconds + *count * units[next].seconds, kMaxDurationSeconds);
      ++next;
    }
    return true;
  };
  if (!takeUnits(kDateUnits)) return 0;
  if (TakeChar(text, 'T')) {
    if (text.empty() || !takeUnits(kTimeUnits)) return 0;
  }
  if (!text.empty()) return 0;
  return static_cast<std::int32_t>(std::min(seconds / 60, kMaxCount));
}

}  // namespace quorvane
