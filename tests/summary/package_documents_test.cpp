// The front door over packages on disk: the first bytes pick the reader whatever the extension,
// real producers' files fill the record, and what does not qualify says why.
#include <gtest/gtest.h>

#include "storage/storage_error.h"
#include "summary/document_heading.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/summary_document.h"
#include "tests/support/summary_fields.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using namespace test;

std::string Fixture(const std::string& name) { return SourceDir() + "/tests/data/" + name; }

// The parts are the wall-clock time of the zone the test has set; nothing is shifted here. A date
// that cannot be encoded records a failure without stopping the test, and since the result starts
// at 0 a bad argument does not yield a random number.
TDateTime Local(int year, int month, int day, int hour, int minute, int second) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

TEST(PackageDocuments, ReadsLibreOfficesDocxOdtAndFlatOdt) {
  // Dates that carry a zone are converted to local time, so the zone is fixed before the first
  // read. Otherwise the expected hours would depend on the machine running the test.
  ScopedTimeZone zone("Europe/Berlin");
  // Text fields are compared as UTF-8 bytes. The title mixes two-byte letters with three-byte
  // characters, so a reader that passes text through a single-byte code page would fail here.
  const std::string title =
      "R\xC3\xA9sum\xC3\xA9 f\xC3\xBCr Zo\xC3\xAB \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
  TSummaryInformation docx;
  const TDocumentReading docxReading = ReadDocumentAndFormat(Fixture("lo-writer.docx"), docx);
  // This one is an assertion that ends the test, because the field checks below mean nothing for a
  // file that did not qualify.
  ASSERT_EQ(docxReading.verdict, TDocumentVerdict::Qualifies);
  EXPECT_EQ(docxReading.format, TDocumentFormat::Ooxml);
  EXPECT_EQ(docx.Title, title);
  EXPECT_EQ(docx.Author, "Ada Lovelace");
  EXPECT_EQ(docx.LastAuthor, "Charles Babbage");
  // The literal is split after \x9C because a hex escape takes in every hex digit that follows,
  // and the b and e of "berblick" are hex digits.
  EXPECT_EQ(docx.Keywords,
            "budget 2004 \xC3\x9C"
            "berblick");
  EXPECT_EQ(docx.Subject, "Quarterly & yearly");
  EXPECT_EQ(docx.Template, "Business Letter");
  // Editing time is kept in minutes, so this is an hour and a half.
  EXPECT_EQ(docx.EditTime, 90);
  EXPECT_EQ(docx.RevNumber, "7");
  EXPECT_EQ(docx.Manager, "Grace Hopper");
  EXPECT_EQ(docx.Company, "Analytical Engines Ltd");
  // Written with Z: converted to Berlin's winter time.
  EXPECT_DOUBLE_EQ(docx.Created, Local(2004, 3, 5, 15, 7, 33));
  EXPECT_DOUBLE_EQ(docx.LastPrinted, Local(2004, 3, 6, 9, 30, 0));

  // The zipped and the flat form of the same text document must give the same record; only the
  // reported format differs.
  for (const auto& [name, format] :
       {std::pair{"lo-writer.odt", TDocumentFormat::Odf}, std::pair{"lo-writer.fodt", TDocumentFormat::FlatOdf}}) {
    // Declared inside the loop, so a value read from the first file cannot satisfy a check on the
    // second.
    TSummaryInformation odf;
    const TDocumentReading reading = ReadDocumentAndFormat(Fixture(name), odf);
    ASSERT_EQ(reading.verdict, TDocumentVerdict::Qualifies) << name;
    EXPECT_EQ(reading.format, format) << name;
    EXPECT_EQ(odf.Title, title) << name;
    // Keywords come out separated by a comma and a space here, while the docx above gives the same
    // words separated by spaces alone.
    EXPECT_EQ(odf.Keywords,
              "budget, 2004, \xC3\x9C"
              "berblick")
        << name;
    EXPECT_EQ(odf.Template, "Business Letter") << name;
    EXPECT_EQ(odf.EditTime, 90) << name;
    EXPECT_EQ(odf.PageCount, 1) << name;
    // Written without a zone: local time as written, seconds kept.
    EXPECT_DOUBLE_EQ(odf.Created, Local(2004, 3, 5, 14, 7, 33)) << name;
    // The sum is empty only if all three fields are, so one check covers the values these
    // OpenDocument files do not supply.
    EXPECT_EQ(odf.Category + odf.Manager + odf.Company, "") << name;
  }
}

TEST(PackageDocuments, ReadsPresentationsAndSpreadsheets) {
  ScopedTimeZone zone("UTC");
  TSummaryInformation info;
  ASSERT_TRUE(LoadSummaryInfo(Fixture("lo-impress.pptx"), info));
  EXPECT_EQ(info.Title, "Kick-off");
  EXPECT_EQ(info.Author, "Katherine Johnson");
  ASSERT_TRUE(LoadSummaryInfo(Fixture("lo-calc.ods"), info));
  EXPECT_EQ(info.Title, "Budget 2004");
  // 26 hours are 1560 minutes. The value is longer than a day on purpose: a duration parser that
  // dropped whole days would give 120.
  EXPECT_EQ(info.EditTime, 26 * 60);
  ASSERT_TRUE(LoadSummaryInfo(Fixture("lo-calc.xlsx"), info));
  EXPECT_EQ(info.EditTime, 26 * 60);
}

// These three values do not come from the property set that holds title and author but from the
// document summary set, which a compound file keeps separately. Both a Word and an Excel file are
// read, since the set is common to them.
TEST(PackageDocuments, ReadsCategoryManagerAndCompanyOfCompoundFiles) {
  for (const char* name : {"poi-category.doc", "poi-category.xls"}) {
    TSummaryInformation info;
    ASSERT_TRUE(LoadSummaryInfo(Fixture(name), info)) << name;
    EXPECT_EQ(info.Category, "Rapports annuels") << name;
    EXPECT_EQ(info.Manager, "Grace Hopper") << name;
    EXPECT_EQ(info.Company, "Analytical Engines & S\xC3\xB6hne") << name;
  }
}

TEST(PackageDocuments, TheFirstBytesDecideNeverTheExtension) {
  TempFolder folder;
  // Each file gets a title of its own, so a wrong reader or a mixed-up path shows in the title as
  // well as in the format. The docx and the odt are both zips, so telling those two apart also
  // takes a look at what the package holds.
  const std::string docxAsDoc = folder.Write("letter.doc", DocxBytes("<dc:title>Zip</dc:title>"));
  const std::string docAsDocx = folder.Write("letter.docx", SummaryDocument("Compound"));
  const std::string odtAsTxt = folder.Write("notes.txt", OdtBytes("<dc:title>Odt</dc:title>"));
  const std::string fodtAsXml = folder.Write("flat.xml", FlatOdf("<dc:title>Flat</dc:title>"));
  const std::pair<std::string, std::pair<std::string, TDocumentFormat>> cases[] = {
      {docxAsDoc, {"Zip", TDocumentFormat::Ooxml}},
      {docAsDocx, {"Compound", TDocumentFormat::Cfb}},
      {odtAsTxt, {"Odt", TDocumentFormat::Odf}},
      {fodtAsXml, {"Flat", TDocumentFormat::FlatOdf}},
  };
  for (const auto& [path, expected] : cases) {
    TSummaryInformation info;
    const TDocumentReading reading = ReadDocumentAndFormat(path, info);
    EXPECT_EQ(reading.verdict, TDocumentVerdict::Qualifies) << path;
    EXPECT_EQ(reading.format, expected.second) << path;
    EXPECT_EQ(info.Title, expected.first) << path;
  }
}

TEST(PackageDocuments, OtherZipsAndXmlAreNoDocumentsAndPackagesWithoutPropertiesHaveNone) {
  TempFolder folder;
  // The zip and the EPUB are packages but not office ones, and the page is XML with a foreign
  // root. The last file does declare content types, so it counts as an office package, but its
  // core properties part is empty and no main part is named.
  const std::pair<std::string, TDocumentVerdict> cases[] = {
      {folder.Write("plain.zip", ZipBytes({{"a.txt", "hello"}})), TDocumentVerdict::NotADocument},
      {folder.Write("book.epub", ZipBytes({{"mimetype", "application/epub+zip", true}})),
       TDocumentVerdict::NotADocument},
      {folder.Write("page.xml", "<?xml version=\"1.0\"?><html/>"), TDocumentVerdict::NotADocument},
      {folder.Write("empty.docx", ZipBytes({{"[Content_Types].xml", "<Types/>"}, {"docProps/core.xml", ""}})),
       TDocumentVerdict::NoSummaryProperties},
  };
  for (const auto& [path, verdict] : cases) {
    TSummaryInformation info;
    // A marker value that tells a record left alone from one that was cleared.
    info.Title = "before";
    EXPECT_EQ(ReadDocumentProperties(path, info), verdict) << path;
    // Untouched for what is no document, cleared for a document without properties.
    EXPECT_EQ(info.Title, verdict == TDocumentVerdict::NotADocument ? "before" : "") << path;
  }
}

// A document whose package lost its properties part is still a document: it qualifies with empty
// properties and is named by its heading. Other office packages without properties do not.
TEST(PackageDocuments, DocumentsWithoutAPropertiesPartQualifyWithTheirHeading) {
  TempFolder folder;
  // Builds a content types part with one override. The leading slash of the part name is added
  // here, so callers pass "word/document.xml" and the override names "/word/document.xml".
  const auto types = [](const std::string& part, const std::string& type) {
    return std::string("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">") +
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/" + part +
           "\" ContentType=\"" + type + "\"/></Types>";
  };
  const std::string wordType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
  const std::string wordBody =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
      "<w:t>Seen on page one</w:t></w:r></w:p></w:body></w:document>";
  // Points the package at word/main.xml, a name other than the usual word/document.xml, so the
  // main part has to be found by following the relationship or the override.
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"r\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"word/main.xml\"/></Relationships>";
  const std::string odfText =
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>"
      "<text:p>Seen on page one</text:p></office:text></office:body></office:document-content>";
  // The format and heading are compared only for rows that qualify. In the other rows they are
  // fillers, which is why formula.odf can list Ooxml.
  struct Case {
    std::string path;
    TDocumentVerdict verdict;
    TDocumentFormat format;
    const char* heading;
  };
  // The rows vary one thing at a time. WORD/MAIN.XML against word/main.xml shows that part names
  // match without regard to case. The vsdx holds a Word body under a Visio content type, so the
  // declared type decides and not the path. nomain.docx declares a part the zip lacks, and
  // nocontent.odt has the right mimetype but no content.xml. The workbook without sheets and the
  // bare flat root qualify with an empty heading.
  const Case cases[] = {
      {folder.Write("bare.docx", ZipBytes({{"[Content_Types].xml", types("word/document.xml", wordType)},
                                           {"word/document.xml", wordBody}})),
       TDocumentVerdict::Qualifies, TDocumentFormat::Ooxml, "Seen on page one"},
      {folder.Write("named.docx", ZipBytes({{"[Content_Types].xml", types("WORD/MAIN.XML", wordType)},
                                            {"_rels/.rels", rels},
                                            {"word/main.xml", wordBody}})),
       TDocumentVerdict::Qualifies, TDocumentFormat::Ooxml, "Seen on page one"},
      {folder.Write("bare.xlsm",
                    ZipBytes({{"[Content_Types].xml",
                               types("xl/workbook.xml", "application/vnd.ms-excel.sheet.macroEnabled.main+xml")},
                              {"xl/workbook.xml", "<workbook/>"}})),
       TDocumentVerdict::Qualifies, TDocumentFormat::Ooxml, ""},
      {folder.Write("drawing.vsdx", ZipBytes({{"[Content_Types].xml",
                                               types("word/document.xml", "application/vnd.ms-visio.drawing.main+xml")},
                                              {"word/document.xml", wordBody}})),
       TDocumentVerdict::NoSummaryProperties, TDocumentFormat::Ooxml, ""},
      {folder.Write("nomain.docx", ZipBytes({{"[Content_Types].xml", types("word/document.xml", wordType)}})),
       TDocumentVerdict::NoSummaryProperties, TDocumentFormat::Ooxml, ""},
      {folder.Write("bare.odt", ZipBytes({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                                          {"content.xml", odfText}})),
       TDocumentVerdict::Qualifies, TDocumentFormat::Odf, "Seen on page one"},
      {folder.Write("formula.odf", ZipBytes({{"mimetype", "application/vnd.oasis.opendocument.formula", true},
                                             {"content.xml", odfText}})),
       TDocumentVerdict::NoSummaryProperties, TDocumentFormat::Ooxml, ""},
      {folder.Write("nocontent.odt", ZipBytes({{"mimetype", "application/vnd.oasis.opendocument.text", true}})),
       TDocumentVerdict::NoSummaryProperties, TDocumentFormat::Ooxml, ""},
      {folder.Write("bare.fodt",
                    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>"),
       TDocumentVerdict::Qualifies, TDocumentFormat::FlatOdf, ""},
  };
  for (const Case& c : cases) {
    TSummaryInformation info;
    info.Title = "before";
    const TDocumentReading reading = ReadDocumentAndFormat(c.path, info);
    EXPECT_EQ(reading.verdict, c.verdict) << c.path;
    // Holds for every row: a qualifying document without properties and one that has none to offer
    // both clear the record. Only a file that is no document leaves it alone, and no row here is
    // one.
    EXPECT_EQ(info.Title, "") << c.path;
    if (c.verdict != TDocumentVerdict::Qualifies) continue;
    EXPECT_EQ(reading.format, c.format) << c.path;
    EXPECT_EQ(ReadDocumentHeading(c.path), c.heading) << c.path;
  }
}

TEST(PackageDocuments, ADamagedZipRaisesTheStorageError) {
  TempFolder folder;
  const std::string whole = DocxBytes("<dc:title>T</dc:title>");
  // A zip ends with a directory record of at least 22 bytes, so losing the last 10 leaves it
  // incomplete. The signature at the front is intact, so the file is still taken for a package and
  // the damage surfaces as an error, not as NotADocument.
  const std::string path = folder.Write("cut.docx", whole.substr(0, whole.size() - 10));
  TSummaryInformation info;
  EXPECT_THROW(ReadDocumentAndFormat(path, info), EStorageError);
}

}  // namespace
}  // namespace quorvane
