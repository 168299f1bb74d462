/*
 * Checks the conversion between calendar parts and TDateTime, a count of days from 1899-12-30 with
 * the time as a fraction of a day. Known pairs are tried in both directions, then each day of the
 * supported years makes the round trip, and finally invalid parts and meaningless numbers are
 * tried.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorvane {
namespace {

struct DateCase {
  DateTimeParts parts;
  double value;
};

TEST(DateTime, EncodesAndDecodesKnownDates) {
  // Before day zero the fraction still counts forward from midnight: 1899-12-29 06:00 is -1 for
  // the day and .25 for six hours, giving -1.25 and not -0.75.
  const DateCase cases[] = {
      {{1899, 12, 30, 0, 0, 0}, 0.0},
      {{1900, 2, 13, 0, 0, 0}, 45.0},
      {{1899, 12, 29, 6, 0, 0}, -1.25},
      {{2000, 2, 29, 12, 0, 0}, 36585.5},
      {{2004, 3, 5, 14, 7, 32}, 38051.0 + (14 * 3600 + 7 * 60 + 32) / 86400.0},
      {{9999, 12, 31, 23, 59, 59}, 2958465.0 + 86399.0 / 86400.0},
  };
  for (const auto& c : cases) {
    TDateTime value = -99;
    ASSERT_TRUE(TryEncodeDateTime(c.parts, value)) << c.parts.year;
    EXPECT_DOUBLE_EQ(value, c.value) << c.parts.year << "-" << c.parts.month;
    const DateTimeParts back = DecodeDateTime(c.value);
    EXPECT_EQ(back.year, c.parts.year);
    EXPECT_EQ(back.month, c.parts.month);
    EXPECT_EQ(back.day, c.parts.day);
    EXPECT_EQ(back.hour, c.parts.hour);
    EXPECT_EQ(back.minute, c.parts.minute);
    EXPECT_EQ(back.second, c.parts.second);
  }
}

// Every day from 0001-01-01 to 9999-12-31 decodes to the date that encodes back to it.
TEST(DateTime, EveryDayOfTheCalendarDecodesToTheDateItEncodes) {
  TDateTime first = 0, last = 0;
  ASSERT_TRUE(TryEncodeDateTime({1, 1, 1, 0, 0, 0}, first));
  ASSERT_TRUE(TryEncodeDateTime({9999, 12, 31, 0, 0, 0}, last));
  // Whole days are exact in a double, so stepping by 1 gathers no error and the comparison below
  // can demand equality. ASSERT stops at the first bad day instead of reporting millions.
  for (double day = first; day <= last; ++day) {
    TDateTime again = 0;
    ASSERT_TRUE(TryEncodeDateTime(DecodeDateTime(day), again)) << day;
    ASSERT_EQ(again, day);
  }
}

TEST(DateTime, RefusesInvalidParts) {
  // 1900 is no leap year, being divisible by 100 but not by 400, while 2000-02-29 is accepted
  // above.
  const DateTimeParts invalid[] = {
      {2004, 0, 1, 0, 0, 0},  {2004, 13, 1, 0, 0, 0}, {2004, 4, 31, 0, 0, 0}, {2003, 2, 29, 0, 0, 0},
      {1900, 2, 29, 0, 0, 0}, {2004, 1, 0, 0, 0, 0},  {2004, 1, 1, 24, 0, 0}, {2004, 1, 1, 0, 60, 0},
      {2004, 1, 1, 0, 0, 60}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
  };
  for (const auto& p : invalid) {
    TDateTime value = 7;
    EXPECT_FALSE(TryEncodeDateTime(p, value)) << p.year << "-" << p.month << "-" << p.day;
  }
}

TEST(DateTime, DecodeRoundsToTheNearestMillisecondAndSurvivesNonsense) {
  // One millisecond short of midnight rounds into the next day only when it is closer to it.
  const DateTimeParts almost = DecodeDateTime(1.0 - 0.4 / 86'400'000.0);
  // 0.4 ms before the end of 1899-12-30 rounds up to midnight, so the day must carry to 31 along
  // with the hour becoming 0.
  EXPECT_EQ(almost.day, 31);
  EXPECT_EQ(almost.hour, 0);
  const DateTimeParts nan = DecodeDateTime(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(nan.year, 1899);
  const DateTimeParts huge = DecodeDateTime(1e300);
  // Day 30 agrees with 1899-12-30, the date of value 0.
  EXPECT_EQ(huge.day, 30);
}

}  // namespace
}  // namespace quorvane
