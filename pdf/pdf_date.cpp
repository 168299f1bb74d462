#include "pdf/pdf_date.h"

#include <array>
#include <optional>

#include "packages/property_values.h"

namespace quorvane {
namespace {

constexpr std::string_view kPrefix = "D:";
constexpr std::string_view kPdfWhiteSpace{"\0\t\n\f\r ", 6};
// The fields after the year, two digits each: month, day, hour, minute, second.
constexpr std::size_t kFieldsAfterYear = 5;
// A zone follows a whole date at least: "2004-03-05" is no year and a zone of -03.
constexpr std::size_t kDigitsBeforeAZone = 8;
constexpr int kMaxZoneHours = 23;
constexpr int kMaxZoneMinutes = 59;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kPdfWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kPdfWhiteSpace) - first + 1);
}

std::size_t DigitRun(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && IsDigit(text[length])) ++length;
  return length;
}

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// The zone at the start of `text` in minutes east of UTC: Z (an apostrophe may follow) or +HH or
// -HH, then optionally ' and mm and '; whatever follows a complete zone is ignored. nullopt when
// `text` does not start with one, or its hours or minutes are impossible.
std::optional<int> ParseZone(std::string_view text) {
  if (TakeChar(text, 'Z')) return 0;
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  const int sign = text.front() == '-' ? -1 : 1;
  text.remove_prefix(1);
  if (DigitRun(text) < 2) return std::nullopt;
  const int hours = TwoDigits(text, 0);
  text.remove_prefix(2);
  TakeChar(text, '\'');
  const int minutes = DigitRun(text) >= 2 ? TwoDigits(text, 0) : 0;
  if (hours > kMaxZoneHours || minutes > kMaxZoneMinutes) return std::nullopt;
  return sign * (hours * 60 + minutes);
}

}  // namespace

TDateTime ParsePdfDate(std::string_view text) {
  text = Trimmed(text);
  if (text.starts_with(kPrefix)) text.remove_prefix(kPrefix.size());
  // The digits run YYYY, then two for each field written: a run of any other length (the five
  // digits of "19100" for 2000) is no date.
  const std::size_t digits = DigitRun(text);
  if (digits < 4 || digits > 4 + 2 * kFieldsAfterYear || digits % 2 != 0) return 0;
  DateTimeParts parts;
  parts.month = parts.day = 1;
  parts.year = TwoDigits(text, 0) * 100 + TwoDigits(text, 2);
  const std::array<int*, kFieldsAfterYear> fields = {&parts.month, &parts.day, &parts.hour, &parts.minute,
                                                     &parts.second};
  for (std::size_t i = 0; 4 + 2 * i < digits; ++i) *fields[i] = TwoDigits(text, 4 + 2 * i);
  text.remove_prefix(digits);
  if (digits == 4 + 2 * kFieldsAfterYear && TakeChar(text, '.')) {
    const std::size_t fraction = DigitRun(text);
    if (fraction == 0) return 0;
    text.remove_prefix(fraction);
  }
  if (text.empty()) return LocalPropertyDate(parts, std::nullopt);
  if (digits < kDigitsBeforeAZone) return 0;
  const std::optional<int> zone = ParseZone(text);
  return zone ? LocalPropertyDate(parts, zone) : 0;
}

}  // namespace quorvane
