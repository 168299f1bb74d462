/*
 * Checks that settling the local time zone gives TZ a value where it had none, keeps one already
 * set, and leaves local time as it was. UTC offsets in winter and summer are the measure. On
 * Windows the test is skipped.
 */
#include "platform/local_time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/scoped_time_zone.h"

namespace quorvane {
namespace {

#ifndef _WIN32
long OffsetAt(std::time_t moment) {
  std::tm parts{};
  localtime_r(&moment, &parts);
  return parts.tm_gmtoff;
}
#endif

TEST(SettleLocalTimeZone, NamesTheSystemZoneWhenTzIsUnsetAndKeepsAZoneTheUserSet) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no zone file to name: local time follows the system's zone rules, or TZ's "
                  "(FileTimeToLocalFileTime's tests)";
#else
  constexpr std::time_t kWinter = 1'700'000'000;  // 2023-11-14
  constexpr std::time_t kSummer = 1'690'000'000;  // 2023-07-22
  {
    test::ScopedTimeZone restoresTheZoneAfterwards("UTC");
    unsetenv("TZ");
    tzset();
    // The machine's own zone is not known here, so its offsets before the call serve as the
    // expected ones. Two seasons are compared because a zone could agree in one and differ in the
    // other.
    const long winter = OffsetAt(kWinter);
    const long summer = OffsetAt(kSummer);
    SettleLocalTimeZone();
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_EQ(std::string(std::getenv("TZ")), ":/etc/localtime");
    EXPECT_EQ(OffsetAt(kWinter), winter) << "the same zone as with TZ unset";
    EXPECT_EQ(OffsetAt(kSummer), summer);
  }
  {
    test::ScopedTimeZone userZone("America/New_York");
    SettleLocalTimeZone();
    EXPECT_EQ(std::string(std::getenv("TZ")), "America/New_York");
    EXPECT_EQ(OffsetAt(kWinter), -5 * 3600);
    EXPECT_EQ(OffsetAt(kSummer), -4 * 3600);
  }
#endif
}

}  // namespace
}  // namespace quorvane
