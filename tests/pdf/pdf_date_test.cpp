#include "pdf/pdf_date.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_time_zone.h"

namespace quorvane {
namespace {

using namespace std::string_literals;

TDateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

TEST(PdfDateTest, TakesEveryFormProducersWrite) {
  test::ScopedTimeZone zone("Europe/Berlin");  // +01:00 in winter, +02:00 in summer
  const std::pair<std::string, TDateTime> cases[] = {
      // Without a zone: local time as written, missing parts as the package rules fill them.
      {"D:20040305140733", Local(2004, 3, 5, 14, 7, 33)},
      {"20040305140733", Local(2004, 3, 5, 14, 7, 33)},
      {"D:2004", Local(2004, 1, 1)},
      {"D:200403", Local(2004, 3, 1)},
      {"D:20040305", Local(2004, 3, 5)},
      {"D:2004030514", Local(2004, 3, 5, 14)},
      {"D:200403051407", Local(2004, 3, 5, 14, 7)},
      {"D:20040305140733.25", Local(2004, 3, 5, 14, 7, 33)},
      {" D:20040305140733\r\n\0"s, Local(2004, 3, 5, 14, 7, 33)},
      // With a zone: the moment in local time, with the offset in force then.
      {"D:20040305140733Z", Local(2004, 3, 5, 15, 7, 33)},
      {"D:20040705140733Z", Local(2004, 7, 5, 16, 7, 33)},
      {"D:20040305140733+05'30'", Local(2004, 3, 5, 9, 37, 33)},
      {"D:20040305140733+05'30", Local(2004, 3, 5, 9, 37, 33)},
      {"D:20040305140733+0530", Local(2004, 3, 5, 9, 37, 33)},
      {"D:20040305140733-08'00'", Local(2004, 3, 5, 23, 7, 33)},
      {"D:20040305140733+02", Local(2004, 3, 5, 13, 7, 33)},
      {"D:20040305140733+02'", Local(2004, 3, 5, 13, 7, 33)},
      {"D:20040305140733.5+01'00'", Local(2004, 3, 5, 14, 7, 33)},
      {"D:20041231233000Z", Local(2005, 1, 1, 0, 30)},
      {"D:20040305Z", Local(2004, 3, 5, 1)},
      // An apostrophe after Z, and anything after a complete zone, are ignored.
      {"D:20040305140733Z'", Local(2004, 3, 5, 15, 7, 33)},
      {"D:20040305140733Z00'00'", Local(2004, 3, 5, 15, 7, 33)},
      {"D:20040305140733+01'00' (CET)", Local(2004, 3, 5, 14, 7, 33)},
      {"D:19991231235959-00'00'", Local(2000, 1, 1, 0, 59, 59)},
  };
  for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(ParsePdfDate(text), expected) << text;
}

TEST(PdfDateTest, LeavesEverythingElseAbsent) {
  test::ScopedTimeZone zone("Europe/Berlin");
  const char* const cases[] = {
      "",
      "D:",
      "Thu Mar 4 2004",
      "D:191000305140733",  // the "19100" year of old Distiller for 2000: no four-digit year
      "D:20041",            // a field cut in half
      "D:2004030514073",
      "D:200403051407331",
      "D:20041305",        // month 13
      "D:20040230",        // 30 February
      "D:20040305250000",  // hour 25
      "D:20040305146000",
      "D:20040305140733+24'00'",
      "D:20040305140733+05'60'",
      "D:20040305140733+",
      "D:20040305140733+5",
      "D:20040305140733 GMT",  // no zone, then text
      "D:20040305140733.",
      "D:20040305.5",       // fractions follow the seconds only
      "D:1600",             // before 1601
      "D:1601",             // 1601-01-01 00:00:00 is the "never" of the package rules
      "D:99991231233000Z",  // past 9999 in local time
      "D:-2004",
      "D:2004-03-05",  // a zone follows a whole date at least
      "D:2004Z",
  };
  for (const char* text : cases) EXPECT_DOUBLE_EQ(ParsePdfDate(text), 0) << text;
}

}  // namespace
}  // namespace quorvane
