/*
 * Checks how the text of document properties becomes numbers and dates. Each parser is run over a
 * table of inputs and expected results, and input it cannot accept gives 0 instead of an error.
 * The date tests set a time zone first, since zoned moments are converted to local time, and they
 * build their expected values with one shared helper. Where a result would not fit, the parsers
 * differ: a count becomes 0, while a duration stops at the largest value.
 */
#include "packages/property_values.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/scoped_time_zone.h"

namespace quorvane {
namespace {

// The check inside matters because 0 is also what an absent date gives: a mistyped row would
// otherwise expect 0 and could pass without testing anything.
TDateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

// One past the largest value, 2147483648, gives 0 and is not clamped. Space around the digits and
// leading zeros are accepted, but a sign is not, not even a plus.
TEST(ParseCountTest, TakesDecimalIntegersOfTheSigned32BitRangeOnly) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0", 0},          {"42", 42},
      {" 7\n", 7},       {"2147483647", 2147483647},
      {"2147483648", 0}, {"99999999999999999999", 0},
      {"-1", 0},         {"+1", 0},
      {"1.5", 0},        {"12abc", 0},
      {"", 0},           {"0x10", 0},
      {"007", 7},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseCount(text), expected) << text;
}

// Parts left out take their lowest value, so "2004" is midnight on 1 January. Fractions of a
// second are cut off, not rounded: 33.98 stays 33. The zone is set to show that it has no
// influence on dates written without one.
TEST(ParsePropertyDateTest, TakesEachWrittenFormAsLocalTimeWithoutAZone) {
  test::ScopedTimeZone zone("Europe/Berlin");
  const std::pair<const char*, TDateTime> cases[] = {
      {"2004", Local(2004, 1, 1)},
      {"2004-03", Local(2004, 3, 1)},
      {"2004-03-05", Local(2004, 3, 5)},
      {"2004-03-05T14:07", Local(2004, 3, 5, 14, 7)},
      {"2004-03-05T14:07:33", Local(2004, 3, 5, 14, 7, 33)},
      {"2004-03-05T14:07:33.987654321", Local(2004, 3, 5, 14, 7, 33)},
      {" 2004-03-05T14:07:33 ", Local(2004, 3, 5, 14, 7, 33)},
      {"1601-01-02T00:00:00", Local(1601, 1, 2)},
      {"9999-12-31T23:59:59", Local(9999, 12, 31, 23, 59, 59)},
  };
  for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(ParsePropertyDate(text), expected) << text;
}

// An offset is first taken off to reach UTC, then the local one is added: 14:07:33 at +05:30 is
// 08:37:33 UTC and 09:37:33 in Berlin. The range is checked on the local result, so 23:00 UTC on
// the last day of 9999 is already too late.
TEST(ParsePropertyDateTest, ConvertsZonedMomentsWithTheOffsetInForceThen) {
  test::ScopedTimeZone zone("Europe/Berlin");  // +01:00 in winter, +02:00 in summer
  const std::pair<const char*, TDateTime> cases[] = {
      {"2004-03-05T14:07:33Z", Local(2004, 3, 5, 15, 7, 33)},
      {"2004-07-05T14:07:33Z", Local(2004, 7, 5, 16, 7, 33)},
      {"2004-03-05T14:07:33.5+05:30", Local(2004, 3, 5, 9, 37, 33)},
      {"2004-03-05T00:30-02:00", Local(2004, 3, 5, 3, 30)},
      {"2004-03-05Z", Local(2004, 3, 5, 1)},
      {"2004-12-31T23:30:00Z", Local(2005, 1, 1, 0, 30)},  // the date moves on with the zone
      {"9999-12-31T22:59:59Z", Local(9999, 12, 31, 23, 59, 59)},
      // Carried past the last year by the zone: absent, like every date outside 1601..9999.
      {"9999-12-31T23:30:00Z", 0},
      {"9999-12-31T23:00:00Z", 0},
      {"9999-12-31T20:00:00-05:00", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(ParsePropertyDate(text), expected) << text;
}

// Midnight at the start of 1601 is absent however it is written, while the day after it is
// accepted above.
TEST(ParsePropertyDateTest, LeavesImpossibleNeverAndOutOfRangeDatesAbsent) {
  test::ScopedTimeZone zone("America/New_York");
  for (const char* text : {
           "",
           "2004-13-01",
           "2004-02-30",
           "2004-03-05T24:00",
           "2004-03-05T12:60",
           "2004-03-05T12:00:60",
           "2004-03-06T99:99:99Z",
           "2004-03-05T24:00+01:00",
           "04-03-05",
           "2004-3-5",
           "2004/03/05",
           "2004-03-05T14",
           "2004-03-05 14:07",
           "2004-03-05T14:07Q",
           "2004-03-05T14:07+5",
           "2004-03-05T14:07+24:00",
           "2004-03-05T14:07:33.",
           "2004-03-05T14:07:33.x",
           "1601-01-01T00:00:00",
           "1601-01-01T00:00:00Z",
           "1601-01-01T00:00:00+01:00",
           "1601-01-01",
           "1600-12-31T23:59:59",
           "1601-01-01T03:00:00Z",  // 22:00 of the year before in New York
       }) {
    EXPECT_EQ(ParsePropertyDate(text), 0) << text;
  }
  // Five hours behind UTC, 23:00 becomes 18:00 of the same day; the very same moment is absent in
  // the Berlin test.
  EXPECT_EQ(ParsePropertyDate("9999-12-31T23:00:00Z"), Local(9999, 12, 31, 18)) << "still in 9999 in New York";
}

// Years count as 365 days and months as 30, so P1Y1M is 395 days or 568800 minutes. Seconds are
// dropped: PT1H2M3S is 60 + 2. Units must come in falling order, and hours need the T before them,
// so PT5M1H and P5H both give 0.
TEST(ParseDurationMinutesTest, CountsWholeMinutesRoundedDown) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"PT1H2M3S", 62},
      {"P1DT2H", 26 * 60},
      {"PT59S", 0},
      {"PT90M", 90},
      {"PT1M59.999S", 1},
      {"P2W", 2 * 7 * 24 * 60},
      {"P1Y1M", (365 + 30) * 24 * 60},
      {"P0D", 0},
      {" PT5M ", 5},
      {"PT99999999999999999999H", std::numeric_limits<std::int32_t>::max()},
      {"", 0},
      {"P", 0},
      {"PT", 0},
      {"-PT5M", 0},
      {"PT5", 0},
      {"PT5M1H", 0},
      {"P5H", 0},
      {"1H", 0},
      {"PT5MX", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseDurationMinutes(text), expected) << text;
}

}  // namespace
}  // namespace quorvane
