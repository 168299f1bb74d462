// The front door over the PDFs of real producers: every value of the record, zoned dates in local
// time, what needs a password, the first kilobyte deciding, repaired and hopeless files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "storage/storage_error.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/pdf_fixtures.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/summary_fields.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using namespace test;

std::string Fixture(const std::string& name) { return SourceDir() + "/tests/data/" + name; }

// "YYYY-MM-DD hh:mm:ss" as a TDateTime; "" gives 0, the absent date.
TDateTime DateOf(const char* text) {
  DateTimeParts p;
  if (*text == '\0') return 0;
  EXPECT_EQ(std::sscanf(text, "%d-%d-%d %d:%d:%d", &p.year, &p.month, &p.day, &p.hour, &p.minute, &p.second), 6);
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime(p, value)) << text;
  return value;
}

TSummaryInformation Expected(const TPdfFixture& fixture) {
  TSummaryInformation info;
  info.Title = fixture.title;
  info.Subject = fixture.subject;
  info.Author = fixture.author;
  info.Keywords = fixture.keywords;
  info.Company = fixture.company;
  info.Created = DateOf(fixture.created);
  info.LastSaved = DateOf(fixture.lastSaved);
  info.PageCount = fixture.pageCount;
  return info;
}

TSummaryInformation ReadPdf(const std::string& path) {
  TSummaryInformation info;
  const TDocumentReading reading = ReadDocumentAndFormat(path, info);
  EXPECT_EQ(reading.verdict, TDocumentVerdict::Qualifies) << path;
  EXPECT_EQ(reading.format, TDocumentFormat::Pdf) << path;
  return info;
}

TEST(PdfDocuments, EachProducersFileGivesItsWholeRecord) {
  ScopedTimeZone zone("UTC");
  for (const TPdfFixture& fixture : kPdfFixtures) {
    // Every field the table does not name stays empty or 0.
    EXPECT_EQ(Fields(ReadPdf(Fixture(fixture.file))), Fields(Expected(fixture))) << fixture.file;
  }
}

TEST(PdfDocuments, ZonedDatesBecomeTheLocalTimeOfTheirInstant) {
  // Berlin is an hour ahead of UTC in March and two in June.
  ScopedTimeZone zone("Europe/Berlin");
  const TSummaryInformation ghostscript = ReadPdf(Fixture("gs-docinfo.pdf"));
  EXPECT_DOUBLE_EQ(ghostscript.Created, DateOf("2004-03-05 14:07:33"));
  EXPECT_DOUBLE_EQ(ghostscript.LastSaved, DateOf("2010-06-15 16:30:00"));
  // Info's D:...Z' and XMP's ...Z alike; an hour later in Berlin is still 2026.
  EXPECT_DOUBLE_EQ(ReadPdf(Fixture("lo-writer.pdf")).Created, DateOf("2026-12-31 23:56:27"));
  EXPECT_DOUBLE_EQ(ReadPdf(Fixture("lo-writer-xmp-only.pdf")).Created, DateOf("2026-12-31 23:56:28"));
  ScopedTimeZone tokyo("Asia/Tokyo");
  EXPECT_DOUBLE_EQ(ReadPdf(Fixture("lo-writer-xmp-only.pdf")).Created, DateOf("2027-01-01 07:56:28"));
}

TEST(PdfDocuments, AFileThatNeedsAUserPasswordIsPassedOverNotRaised) {
  TSummaryInformation info;
  TDocumentReading reading;
  ASSERT_NO_THROW(reading = ReadDocumentAndFormat(Fixture(kPdfNeedingAPassword), info));
  EXPECT_EQ(reading.verdict, TDocumentVerdict::NeedsPassword);
  EXPECT_EQ(VerdictReason(reading.verdict), "needs a password");
  EXPECT_EQ(info.Title, "");
}

TEST(PdfDocuments, TheFirstKilobyteDecidesNeverTheExtension) {
  ScopedTimeZone zone("UTC");
  TempFolder folder;
  const std::string pdf = ReadFile(Fixture("lo-writer.pdf"));
  ASSERT_FALSE(pdf.empty());
  // Readers accept junk before the header and count offsets from it.
  for (const std::string& path :
       {folder.Write("report.doc", pdf), folder.Write("mail.eml", std::string(1024 - 5, 'x') + pdf)}) {
    EXPECT_EQ(ReadPdf(path).Title, kLibreOfficeTitle) << path;
  }
  TSummaryInformation info;
  EXPECT_EQ(ReadDocumentAndFormat(folder.Write("late.pdf", std::string(1024 - 4, 'x') + pdf), info).verdict,
            TDocumentVerdict::NotADocument);
}

TEST(PdfDocuments, ARepairableCrossReferenceIsReadAndAnUnopenableFileRaises) {
  ScopedTimeZone zone("UTC");
  TempFolder folder;
  const std::string pdf = ReadFile(Fixture("lo-writer.pdf"));
  const std::size_t tail = pdf.rfind("startxref");
  ASSERT_NE(tail, std::string::npos);
  const std::string misplaced = folder.Write("misplaced.pdf", pdf.substr(0, tail) + "startxref\n99\n%%EOF\n");
  EXPECT_EQ(Fields(ReadPdf(misplaced)), Fields(Expected(kPdfFixtures[0])));

  for (const std::string& path : {folder.Write("garbage.pdf", "%PDF-1.4\n" + std::string(200, '#')),
                                  folder.Write("cut.pdf", pdf.substr(0, pdf.size() / 2))}) {
    TSummaryInformation info;
    try {
      ReadDocumentAndFormat(path, info);
      ADD_FAILURE() << path << " was read";
    } catch (const EStorageError& error) {
      EXPECT_STRNE(error.what(), "") << path;
    }
  }
}

}  // namespace
}  // namespace quorvane
