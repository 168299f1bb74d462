// Spreadsheets and Office 2003 XML files through the front doors: LibreOffice's workbooks in every
// format give the same heading, and an Office 2003 XML file qualifies as "office-xml" with the
// properties of its o:DocumentProperties.
#include <gtest/gtest.h>

#include "summary/document_heading.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using namespace test;

std::string Fixture(const std::string& name) { return SourceDir() + "/tests/data/" + name; }

// Expects the parts in the zone the test has set. A failed encoding is reported but does not end
// the test, and the comparison then runs against the starting value 0.
TDateTime Local(int year, int month, int day, int hour, int minute, int second) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

// Six workbooks in four formats make 24 files, and each row must give one heading in all four. The
// formats are a zip, a compound file, another zip and flat XML, so a heading rule changed in just
// one reader fails here.
TEST(SheetDocuments, EveryFormatLibreOfficeWritesGivesTheSameHeading) {
  // The name is a std::string so that it can be joined to a literal below; with two character
  // pointers the expression would not compile.
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"title", "Presidential Primary Results \xE2\x80\x93 Alpena County"},  // after an empty row
      {"header", "Precinct Results"},                                        // a header row: the sheet's name
      {"default-name", ""},                                                  // ... unless it is "Sheet1"
      {"hidden-first", "Household Budget 2024"},                             // the hidden first sheet passed over
      {"number-first", "Measurements"},                                      // a number alone in row 1 is no title
      {"formula", "Annual Report"},                                          // a formula's string result is text
  };
  for (const auto& c : cases) {
    for (const char* extension : {".xlsx", ".xls", ".ods", ".fods"}) {
      // The row "title" with ".xlsx" gives lo-sheet-title.xlsx, so a new row needs a file for each
      // of the four extensions.
      const std::string name = "lo-sheet-" + c.name + extension;
      EXPECT_EQ(ReadDocumentHeading(Fixture(name)), c.expected) << name;
    }
  }
}

TEST(SheetDocuments, OfficeXmlFilesQualifyWithTheirDocumentProperties) {
  // Fixes the zone, so the three dates checked below do not shift with the machine's own.
  const ScopedTimeZone zone("UTC");
  TSummaryInformation info;
  const TDocumentReading workbook = ReadDocumentAndFormat(Fixture("office-xml-workbook.xml"), info);
  ASSERT_EQ(workbook.verdict, TDocumentVerdict::Qualifies);
  EXPECT_EQ(FormatName(workbook.format), "office-xml");
  EXPECT_EQ(info.Title, "Election Night");
  EXPECT_EQ(info.Subject, "Returns");
  EXPECT_EQ(info.Author, "Grace Hopper");
  EXPECT_EQ(info.Keywords, "votes, counties");
  EXPECT_EQ(info.Comments, "Unofficial results");
  EXPECT_EQ(info.LastAuthor, "Alan Turing");
  EXPECT_EQ(info.RevNumber, "4");
  // Minutes, so an hour and 35 minutes.
  EXPECT_EQ(info.EditTime, 95);
  EXPECT_EQ(info.LastPrinted, Local(2008, 11, 5, 7, 30, 0));
  EXPECT_EQ(info.Created, Local(2008, 11, 4, 19, 0, 0));
  EXPECT_EQ(info.LastSaved, Local(2008, 11, 5, 6, 15, 30));
  EXPECT_EQ(info.Category, "Elections");
  EXPECT_EQ(info.Manager, "Ada Lovelace");
  EXPECT_EQ(info.Company, "Alpena County Clerk");
  // The heading is read in a pass of its own from the path and owes nothing to the record. Here it
  // differs from the title property, "Election Night".
  EXPECT_EQ(ReadDocumentHeading(Fixture("office-xml-workbook.xml")),
            "General Election Results \xE2\x80\x93 Alpena County")
      << "the hidden first worksheet is passed over; the title row is merged across columns";

  // The record still holds the workbook's values at this point, so the title and company below
  // also show that they were replaced.
  const TDocumentReading word = ReadDocumentAndFormat(Fixture("office-xml-word.xml"), info);
  ASSERT_EQ(word.verdict, TDocumentVerdict::Qualifies);
  EXPECT_EQ(FormatName(word.format), "office-xml");
  EXPECT_EQ(info.Title, "Minutes");
  EXPECT_EQ(info.Company, "Analytical Society");
  // The page, word and character counts are checked for the Word file only; the workbook above has
  // no such expectations.
  EXPECT_EQ(info.PageCount, 1);
  EXPECT_EQ(info.WordCount, 24);
  EXPECT_EQ(info.CharCount, 140);
  EXPECT_EQ(info.EditTime, 12);
  EXPECT_EQ(ReadDocumentHeading(Fixture("office-xml-word.xml")), "Annual Report of the Society")
      << "the paragraph styled as the style named Title, by its id";
}

TEST(SheetDocuments, OtherXmlIsNoDocumentAndOfficeXmlWithoutPropertiesHasNone) {
  const TempFolder folder;
  TSummaryInformation info;
  // The root is a genuine workbook root but there are no document properties. Unlike a docx or a
  // flat odt in that state, such a file does not qualify.
  const std::string bare =
      "<?xml version=\"1.0\"?><ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
      "<ss:Worksheet ss:Name=\"Tally\"/></ss:Workbook>";
  EXPECT_EQ(ReadDocumentProperties(folder.Write("bare.xml", bare), info), TDocumentVerdict::NoSummaryProperties);
  // A heading can be had all the same: with no cells to offer a title, the sheet's name serves.
  // The path is joined without a separator, so Path() has to end in one.
  EXPECT_EQ(ReadDocumentHeading(folder.Path() + "bare.xml"), "Tally");
  // The root decides: the right local name in another namespace, or the properties under another root.
  const std::string otherNamespace =
      "<Workbook xmlns=\"urn:example\"><DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">"
      "<Title>T</Title></DocumentProperties></Workbook>";
  // The root is called Workbook and the properties are in the right namespace, yet the root's own
  // namespace is foreign, and that settles it.
  EXPECT_EQ(ReadDocumentProperties(folder.Write("other.xml", otherNamespace), info), TDocumentVerdict::NotADocument);
  const std::string otherRoot =
      "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><o:DocumentProperties><o:Title>T</o:Title>"
      "</o:DocumentProperties></html>";
  EXPECT_EQ(ReadDocumentProperties(folder.Write("page.xml", otherRoot), info), TDocumentVerdict::NotADocument);
  // Asking for the heading of a file that is no document gives an empty string and raises nothing.
  EXPECT_EQ(ReadDocumentHeading(folder.Path() + "page.xml"), "");
}

}  // namespace
}  // namespace quorvane
