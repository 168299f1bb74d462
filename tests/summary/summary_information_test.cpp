/*
 * Checks how raw property values, given as an identifier, a kind and bytes, end up in the fields
 * of a summary record. Small helpers build the bytes the way a property set stores them, and the
 * tests feed them to the record and compare single fields or, through Fields, the whole of it.
 * Values of the wrong kind or length must change nothing, while dates and durations are converted
 * and held within limits. Dates depend on the process time zone, so tests that convert them set it
 * first.
 */
#include "summary/summary_information.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <string_view>
#include <vector>

#include "tests/support/scoped_time_zone.h"
#include "tests/support/summary_fields.h"

namespace quorvane {
namespace {

using test::Fields;
using test::ScopedTimeZone;
using Bytes = std::vector<std::uint8_t>;

// Takes a view and not a C string, so a caller can pass a length and keep zero bytes inside the
// value.
Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// Writes the lowest byte first, the order in which a file time is stored: 5 becomes 05 followed by
// seven zero bytes. The cast keeps only the low eight bits of each shifted value.
Bytes Le64(std::uint64_t value) {
  Bytes out;
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
  return out;
}

// Starts at -1 because 0 is what the record uses for a missing date; an encoding that failed and
// left the value alone could otherwise pass for an expected 0.
TDateTime Date(int year, int month, int day, int hour, int minute, int second) {
  TDateTime value = -1;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

TEST(SummaryInformation, SetPropertyStoresEachIdentifierInItsField) {
  ScopedTimeZone zone("UTC");
  TSummaryInformation info;
  // The table holds addresses of fields inside the record, so the record must stay in place while
  // the loop below runs.
  const std::pair<std::uint32_t, std::string*> texts[] = {
      {2, &info.Title},    {3, &info.Subject},  {4, &info.Author},     {5, &info.Keywords},
      {6, &info.Comments}, {7, &info.Template}, {8, &info.LastAuthor}, {9, &info.RevNumber},
  };
  for (const auto& [id, field] : texts) {
    // The identifier is part of the text, so two fields exchanged by mistake would show.
    info.SetProperty(id, TPropertyKind::Text, Text("value " + std::to_string(id)));
    EXPECT_EQ(*field, "value " + std::to_string(id));
  }
  // Counts are signed 32-bit numbers, lowest byte first: 2A 00 00 00 is 42, four FF bytes are -1,
  // and 00 00 00 80 is the smallest value. The fifth byte of the last one is surplus and must be
  // ignored.
  info.SetProperty(14, TPropertyKind::Int32, Bytes{0x2A, 0, 0, 0});
  info.SetProperty(15, TPropertyKind::Int32, Bytes{0xFF, 0xFF, 0xFF, 0xFF});
  info.SetProperty(16, TPropertyKind::Int32, Bytes{0x00, 0x00, 0x00, 0x80, 0x99});
  EXPECT_EQ(info.PageCount, 42);
  EXPECT_EQ(info.WordCount, -1);
  EXPECT_EQ(info.CharCount, std::numeric_limits<std::int32_t>::min());

  info.SetProperty(11, TPropertyKind::FileTime, Le64(test::UtcFileTime(2001, 2, 3, 4, 5, 6)));
  info.SetProperty(12, TPropertyKind::FileTime, Le64(test::UtcFileTime(2004, 3, 5, 14, 7, 33)));
  // The last second of the DOS date range. It is still accepted, and rounding down to an even
  // second gives 23:59:58.
  info.SetProperty(13, TPropertyKind::FileTime, Le64(test::UtcFileTime(2107, 12, 31, 23, 59, 59)));
  // File times count units of 100 nanoseconds, 600 million to the minute, so this is 90 minutes.
  // Identifier 10 holds a duration and not a moment, although its kind is the same.
  info.SetProperty(10, TPropertyKind::FileTime, Le64(90 * 600'000'000ULL));
  EXPECT_DOUBLE_EQ(info.LastPrinted, Date(2001, 2, 3, 4, 5, 6));
  EXPECT_DOUBLE_EQ(info.Created, Date(2004, 3, 5, 14, 7, 32));  // the DOS step keeps even seconds
  EXPECT_DOUBLE_EQ(info.LastSaved, Date(2107, 12, 31, 23, 59, 58));
  EXPECT_EQ(info.EditTime, 90);
}

TEST(SummaryInformation, TextsEndAtTheirFirstZeroByte) {
  TSummaryInformation info;
  // The length of 15 covers the word, the zero and "trailing". Without it the view would end at
  // the zero by itself and the test would prove nothing.
  info.SetProperty(2, TPropertyKind::Text, Text(std::string_view("Report\0trailing", 15)));
  EXPECT_EQ(info.Title, "Report");
  // An empty text is a value too: it replaces the title set before.
  info.SetProperty(2, TPropertyKind::Text, Text(std::string_view("\0x", 2)));
  EXPECT_EQ(info.Title, "");
  info.SetProperty(3, TPropertyKind::Text, Text("no zero at all"));
  EXPECT_EQ(info.Subject, "no zero at all");
}

TEST(SummaryInformation, ValuesThatDoNotFitTheirIdentifierLeaveTheRecordAlone) {
  ScopedTimeZone zone("UTC");
  TSummaryInformation info;
  info.Title = "kept";
  info.PageCount = 7;
  info.Created = 1234.5;
  info.EditTime = 3;
  // The record is not reset between cases, so whatever one of them changed would be caught at once
  // against this copy.
  const TSummaryInformation before = info;
  struct Case {
    std::uint32_t id;
    TPropertyKind kind;
    Bytes value;
  };
  // Three kinds of misfit: a kind the identifier does not take, a value too short for its kind
  // (three bytes for a count, seven for a file time), and an identifier that is not kept.
  // 0x80000002 ends in the same low bits as the title's 2, so identifiers must be compared whole.
  const Case cases[] = {
      {2, TPropertyKind::Int32, {1, 0, 0, 0}},
      {2, TPropertyKind::FileTime, Le64(test::UtcFileTime(2004, 1, 1, 0, 0, 0))},
      {14, TPropertyKind::Text, Text("12")},
      {14, TPropertyKind::FileTime, Le64(5)},
      {14, TPropertyKind::Int32, {1, 0, 0}},  // fewer bytes than a count needs
      {12, TPropertyKind::Int32, {1, 0, 0, 0}},
      {12, TPropertyKind::Text, Text("2004-01-01")},
      {12, TPropertyKind::FileTime, {1, 2, 3, 4, 5, 6, 7}},
      {10, TPropertyKind::Int32, {1, 0, 0, 0}},
      // The code page, and identifiers the record does not keep, whatever their value.
      {0, TPropertyKind::Text, Text("dictionary")},
      {1, TPropertyKind::Int32, {0xE4, 0x04, 0, 0}},
      {17, TPropertyKind::Int32, {1, 0, 0, 0}},
      {19, TPropertyKind::Int32, {1, 0, 0, 0}},
      {0x80000002, TPropertyKind::Text, Text("high bits set")},
  };
  for (const Case& c : cases) {
    info.SetProperty(static_cast<std::uint32_t>(c.id), c.kind, c.value);
    EXPECT_EQ(Fields(info), Fields(before)) << "identifier " << c.id;
  }
}

TEST(SummaryInformation, DatesOutsideTheDosRangeBecomeZero) {
  struct Case {
    const char* zone;
    TFileTime utc;
    TDateTime expected;
  };
  // The range is tested after the conversion to local time. 23:30 UTC on the last day of 1979 is
  // 00:30 in Berlin and is kept, while 02:00 UTC on the first day of 1980 is 21:00 the day before
  // in New York and becomes 0. In July Berlin is two hours ahead, so 12:00:01 gives 14:00:01 and
  // then the even second 14:00:00.
  const Case cases[] = {
      {"UTC", 0, 0},
      {"UTC", test::UtcFileTime(1979, 12, 31, 23, 59, 59), 0},
      {"UTC", 0xFFFF'FFFF'FFFF'FFFFULL, 0},
      {"UTC", test::UtcFileTime(2108, 1, 1, 0, 0, 0), 0},
      // Before 1980 in UTC but not any more in Berlin's local time, and the reverse in New York.
      {"Europe/Berlin", test::UtcFileTime(1979, 12, 31, 23, 30, 0), Date(1980, 1, 1, 0, 30, 0)},
      {"America/New_York", test::UtcFileTime(1980, 1, 1, 2, 0, 0), 0},
      {"Europe/Berlin", test::UtcFileTime(2004, 7, 1, 12, 0, 1), Date(2004, 7, 1, 14, 0, 0)},
      {"America/New_York", test::UtcFileTime(2004, 7, 1, 12, 0, 0), Date(2004, 7, 1, 8, 0, 0)},
  };
  for (const Case& c : cases) {
    // Set anew for each case and given up at the end of its pass, so one case's zone does not
    // reach the next.
    ScopedTimeZone zone(c.zone);
    EXPECT_DOUBLE_EQ(FileTimeToDateTime(c.utc), c.expected) << c.zone << " " << c.utc;
  }
}

TEST(SummaryInformation, EditTimeIsWholeMinutesClampedAndIgnoresTheTimeZone) {
  // Part of a minute is dropped: 599,999,999 units give 0 and one more gives 1. 25 hours give
  // 1500, so days do not wrap. One minute past the largest 32-bit number stays at that number and
  // does not turn negative.
  const std::pair<TFileTime, std::int32_t> cases[] = {
      {0, 0},
      {599'999'999, 0},
      {600'000'000, 1},
      {36'000'000'000ULL * 25, 1500},
      {600'000'000ULL * std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
      {600'000'000ULL * std::numeric_limits<std::int32_t>::max() + 600'000'000ULL,
       std::numeric_limits<std::int32_t>::max()},
      {0xFFFF'FFFF'FFFF'FFFFULL, std::numeric_limits<std::int32_t>::max()},
  };
  // A duration has no place on the calendar, so the same results are expected in every zone;
  // treating it as a date would shift it by the zone's offset.
  for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York"}) {
    ScopedTimeZone scoped(zone);
    for (const auto& [duration, minutes] : cases) EXPECT_EQ(EditTimeFromFileTime(duration), minutes) << duration;
  }
}

TEST(SummaryInformation, ClearEmptiesAndAssignCopiesEveryValue) {
  // Every field set here differs from its empty state, so one that Assign or Clear forgot shows up
  // in the comparison. A field added to the record needs a value here as well, or its omission
  // goes unnoticed.
  TSummaryInformation filled;
  filled.Author = "a";
  filled.CharCount = 1;
  filled.Comments = "c";
  filled.Created = 2;
  filled.EditTime = 3;
  filled.Keywords = "k";
  filled.LastAuthor = "l";
  filled.LastPrinted = 4;
  filled.LastSaved = 5;
  filled.PageCount = 6;
  filled.RevNumber = "r";
  filled.Subject = "s";
  filled.Template = "t";
  filled.Title = "ti";
  filled.WordCount = 7;
  filled.Category = "ca";
  filled.Manager = "m";
  filled.Company = "co";
  filled.Heading = "he";
  TSummaryInformation copy;
  copy.Assign(filled);
  EXPECT_EQ(Fields(copy), Fields(filled));
  copy.Clear();
  EXPECT_EQ(Fields(copy), Fields(TSummaryInformation()));
  // Only another summary record can be copied from; any other source, here a plain base object,
  // raises the conversion error.
  EXPECT_THROW(copy.Assign(TPersistent()), EConvertError);
}

TEST(SummaryInformation, DocumentSummaryIdentifiersFillCategoryManagerAndCompanyOnly) {
  // The zero and the x after it check that these texts are cut at the first zero byte too, giving
  // "Acme".
  const std::uint8_t text[] = {'A', 'c', 'm', 'e', 0, 'x'};
  const std::uint8_t number[] = {1, 0, 0, 0};
  TSummaryInformation info;
  info.SetDocumentSummaryProperty(2, TPropertyKind::Text, text);
  info.SetDocumentSummaryProperty(14, TPropertyKind::Text, text);
  info.SetDocumentSummaryProperty(15, TPropertyKind::Text, text);
  EXPECT_EQ(info.Category + "|" + info.Manager + "|" + info.Company, "Acme|Acme|Acme");
  TSummaryInformation untouched;
  // Several of these numbers mean something in the other property set, where 3 is the subject and
  // 4 the author. Comparing the whole record below shows that the two numberings are kept apart.
  for (const std::uint32_t id : {0u, 1u, 3u, 4u, 5u, 13u, 16u, 17u}) {
    untouched.SetDocumentSummaryProperty(id, TPropertyKind::Text, text);
  }
  // The identifiers are right this time but the kinds are not, so category and manager must stay
  // empty.
  untouched.SetDocumentSummaryProperty(2, TPropertyKind::Int32, number);
  untouched.SetDocumentSummaryProperty(14, TPropertyKind::FileTime, text);
  EXPECT_EQ(Fields(untouched), Fields(TSummaryInformation())) << "nor does any summary field change";
}

}  // namespace
}  // namespace quorvane
