// The heading of Excel 97 workbooks from BIFF8 records built here: the globals' sheets and shared
// strings (across CONTINUE records), the first visible sheet's cells, and every bound of the read.
#include "legacy/excel_heading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "legacy/legacy_limits.h"
#include "tests/support/memory_storage.h"

namespace quorvane {
namespace {

using TBytes = std::vector<std::uint8_t>;

void Put16(TBytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(TBytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

TBytes Record(std::uint16_t type, const TBytes& body) {
  TBytes out;
  Put16(out, type);
  Put16(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TBytes Bof(std::uint16_t substream, std::uint16_t version = 0x0600) {
  TBytes body;
  Put16(body, version);
  Put16(body, substream);
  body.resize(16);
  return Record(0x0809, body);
}

const TBytes kEof = Record(0x000A, {});

// The characters of a string, one byte each (compressed) or as UTF-16LE.
TBytes Characters(const std::u16string& text, bool wide) {
  TBytes out;
  for (const char16_t unit : text) wide ? Put16(out, unit) : out.push_back(static_cast<std::uint8_t>(unit));
  return out;
}

// An XLUnicodeString: 16-bit count, flags, characters.
TBytes UnicodeString(const std::u16string& text, bool wide = false) {
  TBytes out;
  Put16(out, static_cast<std::uint32_t>(text.size()));
  out.push_back(wide ? 1 : 0);
  const TBytes characters = Characters(text, wide);
  out.insert(out.end(), characters.begin(), characters.end());
  return out;
}

struct TSheet {
  std::u16string name;
  std::uint8_t state = 0;  // 0 visible, 1 hidden, 2 very hidden
  std::vector<TBytes> records;
};

TBytes BoundSheet(std::uint32_t offset, const TSheet& sheet) {
  TBytes body;
  Put32(body, offset);
  body.push_back(sheet.state);
  body.push_back(0);  // a worksheet
  body.push_back(static_cast<std::uint8_t>(sheet.name.size()));
  body.push_back(0);
  const TBytes characters = Characters(sheet.name, false);
  body.insert(body.end(), characters.begin(), characters.end());
  return Record(0x0085, body);
}

// A Workbook stream: globals (BOF, `before`, the sheets' BOUNDSHEETs, `after`, EOF), then each sheet
// (BOF, its records, EOF).
TBytes WorkbookStream(const std::vector<TSheet>& sheets, const std::vector<TBytes>& after = {},
                      const std::vector<TBytes>& before = {}) {
  const auto globals = [&](const std::vector<std::uint32_t>& offsets) {
    TBytes out = Bof(0x0005);
    for (const TBytes& record : before) out.insert(out.end(), record.begin(), record.end());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const TBytes bound = BoundSheet(offsets.empty() ? 0 : offsets[i], sheets[i]);
      out.insert(out.end(), bound.begin(), bound.end());
    }
    for (const TBytes& record : after) out.insert(out.end(), record.begin(), record.end());
    out.insert(out.end(), kEof.begin(), kEof.end());
    return out;
  };
  std::vector<std::uint32_t> offsets;
  TBytes sheetBytes;
  const std::size_t globalsSize = globals({}).size();
  for (const TSheet& sheet : sheets) {
    offsets.push_back(static_cast<std::uint32_t>(globalsSize + sheetBytes.size()));
    const TBytes bof = Bof(0x0010);
    sheetBytes.insert(sheetBytes.end(), bof.begin(), bof.end());
    for (const TBytes& record : sheet.records) sheetBytes.insert(sheetBytes.end(), record.begin(), record.end());
    sheetBytes.insert(sheetBytes.end(), kEof.begin(), kEof.end());
  }
  TBytes stream = globals(offsets);
  stream.insert(stream.end(), sheetBytes.begin(), sheetBytes.end());
  return stream;
}

TBytes CellHead(std::uint16_t row, std::uint16_t column) {
  TBytes body;
  Put16(body, row);
  Put16(body, column);
  Put16(body, 15);  // ixfe
  return body;
}

TBytes LabelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index) {
  TBytes body = CellHead(row, column);
  Put32(body, index);
  return Record(0x00FD, body);
}

TBytes Label(std::uint16_t row, std::uint16_t column, const std::u16string& text, std::uint16_t type = 0x0204) {
  TBytes body = CellHead(row, column);
  const TBytes string = UnicodeString(text, true);
  body.insert(body.end(), string.begin(), string.end());
  return Record(type, body);
}

TBytes Number(std::uint16_t row, std::uint16_t column) {
  TBytes body = CellHead(row, column);
  body.resize(body.size() + 8);
  return Record(0x0203, body);
}

// A FORMULA whose cached result is of `kind` (0 a string, 1 a Boolean), or a number when `kind` < 0.
TBytes Formula(std::uint16_t row, std::uint16_t column, int kind) {
  TBytes body = CellHead(row, column);
  const TBytes value = kind < 0 ? TBytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}
                                : TBytes{static_cast<std::uint8_t>(kind), 0, 1, 0, 0, 0, 0xFF, 0xFF};
  body.insert(body.end(), value.begin(), value.end());
  body.resize(body.size() + 6);  // grbit, chn, an empty formula
  return Record(0x0006, body);
}

TBytes StringRecord(const std::u16string& text) { return Record(0x0207, UnicodeString(text)); }

std::string Heading(const TBytes& stream) {
  test::MemoryStream memory(stream);
  return ReadExcelStreamHeading(memory);
}

// An SST of these strings (plain, compressed), with a CONTINUE record starting after `splitAt` bytes
// of its body, whose first byte is the flags of the characters that go on there.
std::vector<TBytes> SharedStrings(const std::vector<TBytes>& strings, std::size_t splitAt = SIZE_MAX,
                                  std::uint8_t continueFlags = 0) {
  TBytes body;
  Put32(body, static_cast<std::uint32_t>(strings.size()));
  Put32(body, static_cast<std::uint32_t>(strings.size()));
  for (const TBytes& string : strings) body.insert(body.end(), string.begin(), string.end());
  if (splitAt >= body.size()) return {Record(0x00FC, body)};
  TBytes rest(body.begin() + static_cast<std::ptrdiff_t>(splitAt), body.end());
  body.resize(splitAt);
  rest.insert(rest.begin(), continueFlags);
  return {Record(0x00FC, body), Record(0x003C, rest)};
}

TEST(ExcelHeadingTest, TheFirstVisibleSheetsTitleRowOrItsName) {
  const TSheet header{u"Precinct Results", 0, {Label(0, 0, u"Precinct"), Label(0, 1, u"Votes")}};
  const TSheet titled{u"Budget", 0, {Label(1, 2, u"Household Budget 2024"), Label(2, 0, u"Month")}};
  EXPECT_EQ(Heading(WorkbookStream({header, titled})), "Precinct Results");
  EXPECT_EQ(Heading(WorkbookStream({TSheet{u"Hidden", 1, titled.records}, header})), "Precinct Results");
  EXPECT_EQ(Heading(WorkbookStream({TSheet{u"Very", 2, header.records}, titled})), "Household Budget 2024");
  EXPECT_EQ(Heading(WorkbookStream({TSheet{u"Sheet1", 0, header.records}})), "");
  EXPECT_EQ(Heading(WorkbookStream({TSheet{u"Hidden", 1, titled.records}})), "") << "no sheet is visible";
  // Not BIFF8 (a BIFF5 BOF), and an encrypted workbook.
  TBytes biff5 = WorkbookStream({titled});
  biff5[4] = 0x00;
  biff5[5] = 0x05;
  EXPECT_EQ(Heading(biff5), "");
  EXPECT_EQ(Heading(WorkbookStream({titled}, {}, {Record(0x002F, {0, 0})})), "");
}

TEST(ExcelHeadingTest, CellsOfEveryKind) {
  const struct {
    const char* why;
    std::vector<TBytes> records;
    std::string expected;
  } cases[] = {
      {"RSTRING", {Label(0, 0, u"Rich Label", 0x00D6)}, "Rich Label"},
      {"a formula's string result, its STRING after a shared formula",
       {Formula(0, 0, 0), Record(0x04BC, TBytes(10)), StringRecord(u"Computed Title")},
       "Computed Title"},
      {"a number first", {Number(0, 0), Label(1, 0, u"Late")}, "Tally"},
      {"a formula's number", {Formula(0, 0, -1), Label(1, 0, u"Late")}, "Tally"},
      {"a formula's Boolean", {Formula(0, 0, 1), Label(1, 0, u"Late")}, "Tally"},
      {"blank cells are empty",
       {Record(0x0201, CellHead(0, 0)), Record(0x00BE, CellHead(0, 0)), Label(1, 0, u"After Blanks")},
       "After Blanks"},
      {"MULRK fills several columns",
       {Label(0, 0, u"Title"), Record(0x00BD,
                                      [] {
                                        TBytes body = CellHead(0, 1);
                                        body.resize(body.size() + 10);  // the rest of two RkRec and colLast
                                        body[body.size() - 2] = 2;
                                        return body;
                                      }())},
       "Tally"},
      {"... past column Z it counts for nothing", {Label(0, 0, u"Wide Title"), Number(0, 30)}, "Wide Title"},
      {"row 10 counts", {Label(9, 0, u"Row Ten")}, "Row Ten"},
      {"row 11 does not", {Label(10, 0, u"Row Eleven")}, "Tally"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Heading(WorkbookStream({TSheet{u"Tally", 0, c.records}})), c.expected) << c.why;
  }
}

TEST(ExcelHeadingTest, SharedStringsGoOnAcrossContinueRecordsWithNewFlags) {
  // Before the one used: a rich string (2 runs) with phonetic data (5 bytes), then a plain one.
  TBytes rich;
  Put16(rich, 4);
  rich.push_back(0x0C);
  Put16(rich, 2);
  Put32(rich, 5);
  for (const char c : std::string("rich")) rich.push_back(static_cast<std::uint8_t>(c));
  rich.resize(rich.size() + 8 + 5);
  const TBytes used = UnicodeString(u"Alpena County Results");
  const std::vector<TBytes> strings = {rich, UnicodeString(u"zero"), used};
  const TSheet sheet{u"Tally", 0, {LabelSst(0, 0, 2)}};
  EXPECT_EQ(Heading(WorkbookStream({sheet}, SharedStrings(strings))), "Alpena County Results");
  // Split within the characters, the rest written two bytes a character.
  const std::size_t charactersAt = 8 + rich.size() + UnicodeString(u"zero").size() + 3;
  std::vector<TBytes> split = SharedStrings(strings, charactersAt + 7);
  TBytes wide = {1};
  const TBytes wideCharacters = Characters(u"County Results", true);
  wide.insert(wide.end(), wideCharacters.begin(), wideCharacters.end());
  split[1] = Record(0x003C, wide);
  EXPECT_EQ(Heading(WorkbookStream({sheet}, split)), "Alpena County Results");
  // Split right where the characters start: the CONTINUE still starts with their flags.
  EXPECT_EQ(Heading(WorkbookStream({sheet}, SharedStrings(strings, charactersAt, 0))), "Alpena County Results");
  EXPECT_EQ(Heading(WorkbookStream({TSheet{u"Tally", 0, {LabelSst(0, 0, 3)}}}, SharedStrings(strings))), "Tally")
      << "an index past the table";
}

TEST(ExcelHeadingTest, EveryRecordIsCheckedAndTheReadIsBounded) {
  const TBytes title = Label(0, 0, u"Reached Title");
  // A record whose length passes the stream's end ends the read there.
  TBytes cut = WorkbookStream({TSheet{u"Tally", 0, {title}}});
  cut.resize(cut.size() - kEof.size() - 3);
  EXPECT_EQ(Heading(cut), "Tally");
  // A record longer than BIFF8 allows ends it too, even inside the stream.
  const auto after = [&](TBytes record) { return Heading(WorkbookStream({TSheet{u"Tally", 0, {record, title}}})); };
  EXPECT_EQ(after(Record(0x0013, TBytes(kMaxBiffRecordBytes))), "Reached Title");
  EXPECT_EQ(after(Record(0x0013, TBytes(kMaxBiffRecordBytes + 1))), "Tally");
  // So does the count of records walked.
  const auto afterEmpty = [&](std::size_t count) {
    std::vector<TBytes> records(count, Record(0x0013, {}));
    records.push_back(title);
    return Heading(WorkbookStream({TSheet{u"Tally", 0, records}}));
  };
  EXPECT_EQ(afterEmpty(kMaxBiffRecords - 10), "Reached Title");
  EXPECT_EQ(afterEmpty(kMaxBiffRecords), "Tally");
  // A shared string is looked for in no more than the first MiB of the table.
  const auto stringAfter = [&](std::size_t fillerStrings) {
    std::vector<TBytes> strings(fillerStrings, UnicodeString(std::u16string(8000, u'x')));
    strings.push_back(UnicodeString(u"Far String"));
    TBytes body;
    for (const TBytes& string : strings) body.insert(body.end(), string.begin(), string.end());
    std::vector<TBytes> records;
    TBytes head;
    Put32(head, static_cast<std::uint32_t>(strings.size()));
    Put32(head, static_cast<std::uint32_t>(strings.size()));
    records.push_back(Record(0x00FC, head));
    // Each whole string in a CONTINUE of its own: its characters start no record.
    for (const TBytes& string : strings) records.push_back(Record(0x003C, string));
    return Heading(
        WorkbookStream({TSheet{u"Tally", 0, {LabelSst(0, 0, static_cast<std::uint32_t>(fillerStrings))}}}, records));
  };
  EXPECT_EQ(stringAfter(100), "Far String");
  EXPECT_EQ(stringAfter(kMaxSharedStringBytes / 8000 + 1), "Tally");
}

TEST(ExcelHeadingTest, TheWorkbookStreamIsFoundWhateverTheCaseOfItsName) {
  test::MemoryStorage storage;
  storage.AddStream(u"WORKBOOK", WorkbookStream({TSheet{u"Capitals", 0, {}}}));
  EXPECT_EQ(ReadExcelHeading(storage), "Capitals");
  test::MemoryStorage none;
  none.AddStream(u"Book", WorkbookStream({TSheet{u"Biff5", 0, {}}}));
  EXPECT_EQ(ReadExcelHeading(none), "");
}

}  // namespace
}  // namespace quorvane
