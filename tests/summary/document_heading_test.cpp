// The heading's front door over real producers' files: the first bytes pick the reader whatever
// the extension, and nothing that cannot be read raises.
#include "summary/document_heading.h"

#include <gtest/gtest.h>

#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using namespace test;

std::string Fixture(const std::string& name) { return SourceDir() + "/tests/data/" + name; }

TEST(DocumentHeading, LibreOfficesPackagesGiveTheTitleAReaderSees) {
  // A hex escape swallows every hex digit after it, so a b or e that follows one is escaped too
  // (\x62\x65); written plainly it would become part of the escape.
  const std::string title = "\xC3\x9C\x62\x65rblick: \xC3\x96lf\xC3\xB6rderung in Z\xC3\xBCrich";
  const std::string twoLines = "Annual Report of the Soci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale";
  const std::string slides = "Quartalszahlen f\xC3\xBCr \xC3\x98rsted";
  const std::string noTitle =
      "Willkommen \xE2\x80\x93 \xE3\x82\x88\xE3\x81\x86\xE3\x81\x93\xE3\x81\x9D in Ky\xC5\x8Dto";
  const std::string emptyTitle = "Ohne Titel: Caf\xC3\xA9-Statistik";
  // The formats of one document share one expected string, so the package, flat XML and
  // compound-file readers are held to the same heading. The installer is a compound file as well,
  // but one that yields no heading, and the answer is an empty string.
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"heading-title.docx", title},
      {"heading-title.odt", title},
      {"heading-title.fodt", title},
      {"heading-table.docx", "Projektplan Stra\xC3\x9F\x65 5"},
      {"heading-table.odt", "Projektplan Stra\xC3\x9F\x65 5"},
      {"heading-two-line.docx", twoLines},
      {"heading-two-line.odt", twoLines},
      {"heading-plain.docx", "Minutes of the meeting Krak\xC3\xB3w"},
      {"heading-plain.odt", "Minutes of the meeting Krak\xC3\xB3w"},
      {"heading-changes.docx", "Budget 2004, page 1"},
      {"heading-changes.odt", "Budget 2004, page 0"},  // LibreOffice keeps 0 as the field's text
      {"heading-slides.pptx", slides},
      {"heading-slides.odp", slides},
      {"heading-slides.fodp", slides},
      {"heading-notitle.pptx", noTitle},
      {"heading-notitle.odp", noTitle},
      {"heading-empty-title.pptx", emptyTitle},
      {"heading-empty-title.odp", emptyTitle},
      {"heading-title.doc", title},  // the compound-file reader behind the same door
      {"lo-writer.docx", "Quorvane"},
      {"lo-calc.xlsx", "Quorvane"},  // its title row
      {"lo-calc.ods", "Quorvane"},
      {"msitools-installer.msi", ""},
  };
  // The file name is added to the message because all cases share this one line, and a mismatch
  // does not stop the remaining ones.
  for (const auto& c : cases) EXPECT_EQ(ReadDocumentHeading(Fixture(c.name)), c.expected) << c.name;
}

// Real fixtures are copied under misleading extensions first; after that come paths and contents
// without a heading, each of which has to return an empty string instead of throwing.
TEST(DocumentHeading, TheContentDecidesAndNothingRaises) {
  const TempFolder folder;
  // A presentation by another name, and a text document named as a spreadsheet.
  EXPECT_EQ(ReadDocumentHeading(folder.Write("slides.docx", ReadFile(Fixture("heading-slides.pptx")))),
            "Quartalszahlen f\xC3\xBCr \xC3\x98rsted");
  EXPECT_EQ(ReadDocumentHeading(folder.Write("text.xlsx", ReadFile(Fixture("heading-plain.odt")))),
            "Minutes of the meeting Krak\xC3\xB3w");
  // Four bytes are three characters here, as the first letter takes two. An empty heading would
  // fail the comparison, not throw, because substr accepts position 0 of an empty string.
  EXPECT_EQ(ReadDocumentHeading(folder.Write("flat.xml", ReadFile(Fixture("heading-title.fodt")))).substr(0, 4),
            "\xC3\x9C\x62\x65");
  EXPECT_EQ(ReadDocumentHeading(folder.Path() + "missing.docx"), "");
  EXPECT_EQ(ReadDocumentHeading(folder.Path()), "") << "a folder";
  EXPECT_EQ(ReadDocumentHeading(folder.Write("empty.docx", "")), "");
  // The zip signature is enough to pick the zip reader, which then finds no directory of entries.
  EXPECT_EQ(ReadDocumentHeading(folder.Write("damaged.docx", "PK\x03\x04 and then nothing of a zip")), "");
  EXPECT_EQ(ReadDocumentHeading(folder.Write("plain.txt", "Just text, no document.")), "");
  // Just the eight signature bytes of a compound file, with no header behind them. The damage ends
  // in an empty heading here, not in an exception for the caller.
  EXPECT_EQ(ReadDocumentHeading(folder.Write("damaged.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))), "");
}

}  // namespace
}  // namespace quorvane
