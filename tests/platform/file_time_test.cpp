/*
 * Converts 64-bit file times to local time and to the packed DOS form, and DOS values on to day
 * counts. Local conversion depends on the process time zone, which a scoped object sets for each
 * case. The DOS tests concentrate on the edges of the format, where a year does not fit or a field
 * holds a number that is no real date or time.
 */
#include "platform/file_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/scoped_time_zone.h"

namespace quorvane {
namespace {

using test::ScopedTimeZone;

// File times count units of 100 nanoseconds: 3600 seconds times 10,000,000.
constexpr TFileTime kHour = 36'000'000'000ULL;

TEST(FileTime, LocalTimeUsesTheOffsetInForceAtThatDate) {
  struct Case {
    const char* zone;
    TFileTime utc;
    long long offsetHours;
  };
  // The two New York rows fall on the same day of different years, so applying one year's rule to
  // both would fail one of them.
  const Case cases[] = {
      {"UTC", test::UtcFileTime(2004, 7, 1, 12, 0, 0), 0},
      {"Europe/Berlin", test::UtcFileTime(2004, 1, 15, 12, 0, 0), 1},
      {"Europe/Berlin", test::UtcFileTime(2004, 7, 1, 12, 0, 0), 2},
      // Summer time began on 28 March 2004 at 01:00 UTC.
      {"Europe/Berlin", test::UtcFileTime(2004, 3, 28, 0, 59, 59), 1},
      {"Europe/Berlin", test::UtcFileTime(2004, 3, 28, 1, 0, 0), 2},
      // New York's summer time began on 2 April in 2006, but on 11 March from 2007 on.
      {"America/New_York", test::UtcFileTime(2006, 3, 20, 12, 0, 0), -5},
      {"America/New_York", test::UtcFileTime(2007, 3, 20, 12, 0, 0), -4},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    TFileTime local = 0;
    ASSERT_TRUE(FileTimeToLocalFileTime(c.utc, local)) << c.zone;
    // Both times are unsigned, so west of UTC the difference wraps; the cast to a signed type
    // turns it back into a negative number, such as -5 hours.
    EXPECT_EQ(static_cast<long long>(local - c.utc) / static_cast<long long>(kHour), c.offsetHours)
        << c.zone << " " << c.utc;
    // The division above drops any remainder, so an offset wrong by some minutes could pass
    // without this check.
    EXPECT_EQ(static_cast<long long>(local - c.utc) % static_cast<long long>(kHour), 0) << c.zone;
  }
}

TEST(FileTime, LocalTimeRefusesWhatCannotBeConverted) {
  ScopedTimeZone zone("America/New_York");
  TFileTime local = 0;
  EXPECT_FALSE(FileTimeToLocalFileTime(0xFFFF'FFFF'FFFF'FFFFULL, local));
  EXPECT_FALSE(FileTimeToLocalFileTime(0, local));  // 1601 minus five hours is before the epoch
}

TEST(FileTime, DosFormHoldsOnlyEvenSecondsOf1980To2107) {
  struct Case {
    TFileTime time;
    bool ok;
    std::uint32_t dos;
  };
  // The fields from the top are year minus 1980, month, day, hour, minute and half the seconds. An
  // odd second is cut down: 33 is stored as 16 and reads back as 32. Adding 9,999,999 units stays
  // just short of the next second, so the result is the same.
  const Case cases[] = {
      {test::UtcFileTime(1980, 1, 1, 0, 0, 0), true, 0x0021'0000},
      {test::UtcFileTime(1979, 12, 31, 23, 59, 59), false, 0},
      {test::UtcFileTime(2107, 12, 31, 23, 59, 59), true,
       (127u << 25 | 12u << 21 | 31u << 16 | 23u << 11 | 59u << 5 | 29u)},
      {test::UtcFileTime(2108, 1, 1, 0, 0, 0), false, 0},
      {test::UtcFileTime(2004, 3, 5, 14, 7, 33), true, (24u << 25 | 3u << 21 | 5u << 16 | 14u << 11 | 7u << 5 | 16u)},
      {test::UtcFileTime(2004, 3, 5, 14, 7, 33) + 9'999'999, true,
       (24u << 25 | 3u << 21 | 5u << 16 | 14u << 11 | 7u << 5 | 16u)},
      {0, false, 0},
      {0xFFFF'FFFF'FFFF'FFFFULL, false, 0},
  };
  for (const Case& c : cases) {
    std::uint32_t dos = 0;
    EXPECT_EQ(FileTimeToDosDateTime(c.time, dos), c.ok) << c.time;
    // After a refusal the output value is left unchecked.
    if (c.ok) {
      EXPECT_EQ(dos, c.dos) << std::hex << dos;
    }
  }
}

TEST(FileTime, DosPartsAreValidatedBeforeTheyBecomeADate) {
  // Packs without any range check, so that impossible values can be built. Each bad number still
  // fits its own bits, such as month 13 in four or 30 in the five bits for seconds, and does not
  // spill into a neighbour.
  const auto pack = [](std::uint32_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hour,
                       std::uint32_t minute, std::uint32_t twoSeconds) {
    return (year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 | twoSeconds;
  };
  TDateTime value = 0;
  ASSERT_TRUE(DosDateTimeToDateTime(pack(2004, 3, 5, 14, 7, 16), value));
  EXPECT_DOUBLE_EQ(value, 38051.0 + (14 * 3600 + 7 * 60 + 32) / 86400.0);
  ASSERT_TRUE(DosDateTimeToDateTime(pack(2000, 2, 29, 0, 0, 0), value));
  EXPECT_DOUBLE_EQ(value, 36585.0);
  // The last entry stores 30 in the seconds field, which would mean 60 seconds.
  const std::uint32_t invalid[] = {
      pack(2004, 0, 5, 0, 0, 0), pack(2004, 13, 5, 0, 0, 0), pack(2004, 4, 31, 0, 0, 0), pack(2003, 2, 29, 0, 0, 0),
      pack(2004, 3, 0, 0, 0, 0), pack(2004, 3, 5, 24, 0, 0), pack(2004, 3, 5, 0, 60, 0), pack(2004, 3, 5, 0, 0, 30),
  };
  for (const std::uint32_t dos : invalid) EXPECT_FALSE(DosDateTimeToDateTime(dos, value)) << std::hex << dos;
}

}  // namespace
}  // namespace quorvane
