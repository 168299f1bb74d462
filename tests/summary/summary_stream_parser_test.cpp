/*
 * Feeds ParseSummaryStream with property sets put together byte by byte and compares the resulting
 * record with an expected one. The builder lays out header, identifier and offset pairs, and typed
 * values, and can be told to write false counts or offsets. Malformed content is expected to cost
 * one property or the rest of the parse, keeping what was read before, while a stream that fails
 * to read raises EStorageError. Further tests cover decoding by code page and the limit on the
 * length of a text.
 */
#include "summary/summary_stream_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/text_bound.h"
#include "tests/support/memory_storage.h"
#include "tests/support/property_set_builder.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/summary_fields.h"

namespace quorvane {
namespace {

using namespace test;
using namespace std::string_view_literals;

// Wide text, used here as a type that the parser passes over.
constexpr std::uint32_t kVtLpwstr = 31;
// 2004-03-05 14:07:33 UTC.
constexpr std::uint64_t kCreated = 127'229'692'530'000'000ULL;

// Starts from a fresh record, so a property that is absent or skipped shows as the field's
// default. Exceptions from the parser pass through to the test.
TSummaryInformation Parse(const Bytes& stream) {
  MemoryStream memory(stream);
  TSummaryInformation info;
  ParseSummaryStream(memory, info);
  return info;
}

// The size must not exceed the current length, because resize would then append zeros instead of
// cutting. Example: 48 (header) + 8 (section head) + 16 (two pairs) + 8 (a count value) + 8 (type
// and byte count) + 3 = 91 bytes, which leaves only "Tit" of "Title".
Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The expect function sets just the fields that differ from a default record. As whole records are
// compared, a field filled by mistake fails the case too.
struct StreamCase {
  const char* name;
  Bytes stream;
  std::function<void(TSummaryInformation&)> expect;
};

TEST(SummaryStreamParser, ReadsCraftedStreams) {
  // The expected creation time is a wall-clock time, so the zone is pinned to make it the same on
  // every machine.
  ScopedTimeZone zone("UTC");
  // The cases separate two outcomes. An unexpected type or an impossible byte count drops one
  // property and the next pair is still read, whereas a value offset outside the stream ends the
  // parse.
  const StreamCase cases[] = {
      {"every kind of value",
       PropertySetBuilder()
           .Add(2, TypedLpstr("Title"))
           .Add(4, TypedLpstr("Author"))
           .Add(14, TypedI4(12))
           .Add(16, TypedI4(-3))
           .Add(12, TypedFileTime(kCreated))
           .Add(10, TypedFileTime(600'000'000ULL * 75))
           .Build(),
       [](TSummaryInformation& e) {
         e.Title = "Title";
         e.Author = "Author";
         e.PageCount = 12;
         e.CharCount = -3;
         // The stored time ends in second 33 and the record is expected to hold 32, the even
         // second below.
         TryEncodeDateTime({2004, 3, 5, 14, 7, 32}, e.Created);
         // File times count units of 100 ns, so 600,000,000 of them make a minute and the stored
         // value is 75 minutes.
         e.EditTime = 75;
       }},
      {"no properties", PropertySetBuilder().Build(), [](TSummaryInformation&) {}},
      {"a negative count reads nothing",
       PropertySetBuilder().Add(2, TypedLpstr("unseen")).WithCount(0xFFFF'FFFF).Build(), [](TSummaryInformation&) {}},
      {"a count of zero ignores the pairs", PropertySetBuilder().Add(2, TypedLpstr("unseen")).WithCount(0).Build(),
       [](TSummaryInformation&) {}},
      {"other types are skipped and the pairs after them still read",
       PropertySetBuilder()
           .Add(2, TypedI2(7))
           .Add(3, Typed(kVtLpwstr, {3, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0}))
           .Add(4, Typed(0x0001'001E, {4, 0, 0, 0, 'b', 'a', 'd', 0}))  // LPSTR with its padding set
           .Add(5, TypedLpstr("after"))
           .Build(),
       [](TSummaryInformation& e) { e.Keywords = "after"; }},
      {"a text ends at its first zero",
       PropertySetBuilder()
           .Add(2, TypedLpstrCounted(7, "Report\0"sv))
           .Add(3, TypedLpstrCounted(11, "Report\0xyz\0"sv))
           .Add(6, TypedLpstrCounted(6, "NoZero"))
           .Add(7, TypedLpstrCounted(0, ""))
           .Build(),
       [](TSummaryInformation& e) {
         // The byte count is only an upper limit: 11 counted bytes with a zero at position 6 give
         // "Report", and 6 bytes without a zero are all kept. The text counted as 0 bytes leaves
         // its field at the default.
         e.Title = "Report";
         e.Subject = "Report";
         e.Comments = "NoZero";
       }},
      {"later duplicates overwrite, in any order",
       PropertySetBuilder()
           .Add(14, TypedI4(1))
           .Add(2, TypedLpstr("first"))
           .Add(14, TypedI4(2))
           .Add(2, TypedLpstr("second"))
           .Build(),
       [](TSummaryInformation& e) {
         e.Title = "second";
         e.PageCount = 2;
       }},
      {"a negative or too long byte count skips only that property",
       PropertySetBuilder()
           .Add(2, TypedLpstrCounted(0x8000'0000, "abcd"))
           .Add(3, TypedLpstrCounted(1000, "abcd"))
           .Add(4, TypedLpstr("kept"))
           .Build(),
       [](TSummaryInformation& e) { e.Author = "kept"; }},
      {"a value past the end stops the parse and keeps what came before",
       PropertySetBuilder().Add(2, TypedLpstr("before")).AddPair(3, 100'000).Add(4, TypedLpstr("after")).Build(),
       [](TSummaryInformation& e) { e.Title = "before"; }},
      {"a value offset that overflows 32 bits stops the parse",
       PropertySetBuilder().AddPair(3, 0xFFFF'FFF0).Add(4, TypedLpstr("after")).Build(), [](TSummaryInformation&) {}},
      {"pairs sharing one value each get it",
       // Three pairs: the first value sits at 8 + 3 * 8 = 32 from the section start.
       PropertySetBuilder().AddPair(2, 32).AddPair(3, 32).Add(9, TypedLpstr("shared")).Build(),
       [](TSummaryInformation& e) {
         // Only identifier 9 brings a value of its own; the pairs for 2 and 3 merely point at it.
         // An offset may therefore be used repeatedly.
         e.Title = "shared";
         e.Subject = "shared";
         e.RevNumber = "shared";
       }},
      {"a count far beyond the pairs present",
       PropertySetBuilder().Add(2, TypedLpstr("only")).WithCount(0x7FFF'FFFF).Build(),
       [](TSummaryInformation& e) { e.Title = "only"; }},
      {"a section offset past the end",
       PropertySetBuilder().Add(2, TypedLpstr("x")).WithSectionOffset(0xFFFF'FFFF).Build(),
       [](TSummaryInformation&) {}},
      {"a stream that ends inside the header", Truncated(PropertySetBuilder().Build(), 46),
       [](TSummaryInformation&) {}},
      {"a stream that ends inside a count value",
       Truncated(PropertySetBuilder().Add(2, TypedLpstr("T")).Add(14, TypedI4(5)).Build(), 48 + 8 + 16 + 8 + 4 + 2),
       [](TSummaryInformation& e) { e.Title = "T"; }},
      {"a stream that ends inside a text",
       Truncated(PropertySetBuilder().Add(14, TypedI4(5)).Add(2, TypedLpstr("Title")).Build(), 48 + 8 + 16 + 8 + 8 + 3),
       [](TSummaryInformation& e) { e.PageCount = 5; }},
  };
  for (const StreamCase& c : cases) {
    TSummaryInformation expected;
    c.expect(expected);
    EXPECT_EQ(Fields(Parse(c.stream)), Fields(expected)) << c.name;
  }
}

TEST(SummaryStreamParser, DecodesTextsFromTheSectionsCodePage) {
  // The code page is kept as a complete typed value, so a case can also store it under the wrong
  // type.
  struct Case {
    const char* name;
    Bytes codePageValue;
    Bytes titleValue;
    std::string title;
  };
  // Expected titles are UTF-8. As an unsigned 16-bit number -535 is 65001, the UTF-8 code page. In
  // the UTF-16 case the text ends at the first zero unit, not at the zero byte inside "A", and its
  // count of 8 is in bytes. An unknown code page or one of the wrong type still gives é for the
  // byte E9.
  const Case cases[] = {
      {"Windows Cyrillic", TypedI2(1251), TypedLpstr("\xCF\xF0\xE8"), "\u041F\u0440\u0438"},
      {"UTF-8 stored as -535", TypedI2(static_cast<std::uint16_t>(-535)), TypedLpstr("\xC3\xA9t\xC3\xA9"),
       "\u00E9t\u00E9"},
      {"UTF-16", TypedI2(1200), TypedLpstrCounted(8, "A\0\xE9\0\0\0xx"sv), "A\u00E9"},
      {"Mac Roman", TypedI2(10000), TypedLpstr("\x8A"), "\u00E4"},
      {"no decodable code page", TypedI2(12345), TypedLpstr("caf\xE9"), "caf\u00E9"},
      {"a code page that is no VT_I2", TypedI4(1251), TypedLpstr("caf\xE9"), "caf\u00E9"},
      {"broken bytes", TypedI2(65001), TypedLpstr("a\xFFz"), "a\uFFFDz"},
  };
  for (const Case& c : cases) {
    // The code page comes after the text, as some producers write it.
    const Bytes stream = PropertySetBuilder().Add(2, c.titleValue).Add(1, c.codePageValue).Build();
    // Since the text precedes its code page, this holds only if decoding waits until the pairs
    // have been gone through.
    EXPECT_EQ(Parse(stream).Title, c.title) << c.name;
  }
  // With no code page at all, the result matches that of an undecodable one.
  const Bytes withoutCodePage = PropertySetBuilder().Add(2, TypedLpstr("caf\xE9")).Build();
  EXPECT_EQ(Parse(withoutCodePage).Title, "caf\u00E9");
}

TEST(SummaryStreamParser, TextsLongerThanOnePieceOfTheStream) {
  // The subject has its first zero at byte 3,000 of 6,000 counted ones, so the search for the end
  // must carry on across pieces. The author behind it shows that the next value is found by its
  // offset, however much of the long texts was read.
  const std::string longTitle(10'000, 'x');
  const Bytes stream = PropertySetBuilder()
                           .Add(2, TypedLpstr(longTitle))
                           .Add(3, TypedLpstrCounted(6'000, std::string(3'000, 'y') + std::string(3'000, '\0')))
                           .Add(4, TypedLpstr("end"))
                           .Build();
  const TSummaryInformation info = Parse(stream);
  EXPECT_EQ(info.Title, longTitle);
  EXPECT_EQ(info.Subject, std::string(3'000, 'y'));
  EXPECT_EQ(info.Author, "end");
}

TEST(SummaryStreamParser, TextsKeepToTheBoundOfEveryReader) {
  const std::size_t bound = kMaxPropertyTextBytes;
  const std::string huge(3 * bound, 'x');
  // The é takes two bytes in UTF-8 and only one is left below the bound. It is dropped whole, and
  // the text after it must not fill the gap.
  const std::string straddling = std::string(bound - 1, 'T') + "\u00e9" + "after";
  std::string utf16;
  // The sv suffix keeps the zero byte; a plain literal would append just the "A".
  for (std::size_t i = 0; i < bound + 10; ++i) utf16 += "A\0"sv;
  struct Case {
    const char* name;
    Bytes codePage;
    Bytes title;
    std::string expected;
  };
  // The bound applies to the decoded UTF-8 text, not to the stored bytes: 2 * (bound + 10) bytes
  // of UTF-16 still yield bound characters. A text of exactly the bound loses nothing.
  const Case cases[] = {
      {"a text three times the bound", TypedI2(1252), TypedLpstr(huge), std::string(bound, 'x')},
      {"cut before a character that does not fit", TypedI2(65001), TypedLpstr(straddling), std::string(bound - 1, 'T')},
      {"UTF-16, two stored bytes a character", TypedI2(1200), TypedLpstrCounted(2 * (bound + 10), utf16),
       std::string(bound, 'A')},
      {"a text of exactly the bound", TypedI2(1252), TypedLpstr(std::string(bound, 'y')), std::string(bound, 'y')},
  };
  for (const Case& c : cases) {
    const TSummaryInformation info = Parse(PropertySetBuilder().Add(1, c.codePage).Add(2, c.title).Build());
    EXPECT_EQ(info.Title.size(), c.expected.size()) << c.name;
    EXPECT_EQ(info.Title, c.expected) << c.name;
  }
}

TEST(SummaryStreamParser, ReadsNoMoreOfALongTextThanTheBoundCanNeed) {
  // The stream breaks far behind the bound: a reader that took the whole text would raise.
  const Bytes stream = PropertySetBuilder().Add(2, TypedLpstr(std::string(64 * kMaxPropertyTextBytes, 'x'))).Build();
  // Failing at 16 times the bound leaves room for reading ahead in pieces, while the text itself
  // is 64 times the bound. The limit must therefore apply to the reading, not just to the decoded
  // result.
  MemoryStream broken(stream, 16 * kMaxPropertyTextBytes);
  TSummaryInformation info;
  ParseSummaryStream(broken, info);
  EXPECT_EQ(info.Title, std::string(kMaxPropertyTextBytes, 'x'));
}

TEST(SummaryStreamParser, ManyLongTextsUnderOneIdentifierKeepTheLast) {
  PropertySetBuilder builder;
  for (int i = 0; i < 200; ++i) builder.Add(2, TypedLpstr(std::string(kMaxPropertyTextBytes, 'a') + std::to_string(i)));
  // The final title has an impossible byte count. It is skipped and must not wipe out the title
  // read before it.
  builder.Add(3, TypedLpstr("subject")).Add(2, TypedLpstrCounted(0x8000'0000, "skipped"));
  const TSummaryInformation info = Parse(builder.Build());
  EXPECT_EQ(info.Title, std::string(kMaxPropertyTextBytes, 'a')) << "the last readable one, cut";
  EXPECT_EQ(info.Subject, "subject");
}

TEST(SummaryStreamParser, AStreamThatCannotBeReadRaisesTheStorageError) {
  const Bytes stream = PropertySetBuilder().Add(2, TypedLpstr("x")).Build();
  // The failure at byte 20 lies inside the header. It differs from a stream cut at that point,
  // which would simply end the parse.
  MemoryStream broken(stream, 20);
  TSummaryInformation info;
  EXPECT_THROW(ParseSummaryStream(broken, info), EStorageError);
}

}  // namespace
}  // namespace quorvane
