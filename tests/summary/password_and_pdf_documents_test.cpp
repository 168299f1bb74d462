// The front door over PDFs and password-protected documents on disk: a PDF qualifies by its first
// bytes and fills the record, one that needs a password is passed over as such, and so are an
// encrypted OpenDocument package and an encrypted OOXML document.
#include <gtest/gtest.h>

#include "storage/storage_error.h"
#include "summary/summary_reader.h"
#include "tests/pdf/pdf_writer.h"
#include "tests/support/compound_file_writer.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using namespace test;

// Kept in the unnamed namespace, so the helpers of the same name in other test files do not clash
// when all are linked into one program.
TDateTime Local(int year, int month, int day, int hour, int minute, int second) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

// Copies by range, so zero bytes survive. Compound files are full of them, and building the string
// from a character pointer would stop at the first.
std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The two dates carry different zones: Z is UTC itself, while -02'00' is two hours behind it.
// There is no entry for a page count.
const TInfoEntries kInfo = {{"/Title", "Annual report"},
                            {"/Author", "Ada"},
                            {"/Subject", "Numbers"},
                            {"/Keywords", "money, time"},
                            {"/Company", "ACME"},
                            {"/CreationDate", "D:20040305140733Z"},
                            {"/ModDate", "D:20050607080910-02'00'"},
                            {"/Producer", "qpdf"}};

TEST(PdfDocuments, FillOnlyThePdfFieldsOfTheRecordWhateverTheExtension) {
  ScopedTimeZone zone("UTC");
  TempFolder folder;
  // Junk before the marker, as some producers write, and a name that says nothing.
  const std::string path = folder.Write("report.doc", "junk\n" + MakePdf(kInfo));
  TSummaryInformation info;
  // Two fields a PDF does not supply are filled beforehand. They must come back empty and 0, which
  // shows that the record is cleared before it is filled.
  info.Comments = "left from the file read before";
  info.WordCount = 99;
  const TDocumentReading reading = ReadDocumentAndFormat(path, info);
  ASSERT_EQ(reading.verdict, TDocumentVerdict::Qualifies);
  EXPECT_EQ(reading.format, TDocumentFormat::Pdf);
  EXPECT_EQ(info.Title, "Annual report");
  EXPECT_EQ(info.Author, "Ada");
  EXPECT_EQ(info.Subject, "Numbers");
  EXPECT_EQ(info.Keywords, "money, time");
  EXPECT_EQ(info.Company, "ACME");
  EXPECT_DOUBLE_EQ(info.Created, Local(2004, 3, 5, 14, 7, 33));
  // 08:09:10 at two hours behind UTC is 10:09:10 in UTC, the zone set above.
  EXPECT_DOUBLE_EQ(info.LastSaved, Local(2005, 6, 7, 10, 9, 10));
  // No info entry states this number, so it has to come from the pages of the document.
  EXPECT_EQ(info.PageCount, 1);
  EXPECT_EQ(info.Comments, "");
  EXPECT_EQ(info.WordCount, 0);
  EXPECT_EQ(info.LastAuthor, "");
  EXPECT_DOUBLE_EQ(info.LastPrinted, 0);
}

TEST(PdfDocuments, PassOverWhatNeedsAPasswordAndRaiseTheStorageErrorForWhatCannotBeOpened) {
  TempFolder folder;
  TSummaryInformation info;
  info.Title = "stale";
  // With "secret" as its password the file cannot be opened unaided. The one written as owner.pdf
  // below uses the same encryption without a password, opens, and therefore qualifies.
  const std::string locked = folder.Write("locked.pdf", MakePdf(kInfo, "", TPdfEncryption::AesR6, "secret"));
  EXPECT_EQ(ReadDocumentProperties(locked, info), TDocumentVerdict::NeedsPassword);
  // A document that needs a password clears the record, so the title of an earlier file is not
  // shown for it.
  EXPECT_EQ(info.Title, "");
  EXPECT_EQ(ReadDocumentProperties(folder.Write("owner.pdf", MakePdf(kInfo, "", TPdfEncryption::AesR6)), info),
            TDocumentVerdict::Qualifies);

  // The marker is enough to choose the PDF reader, and from there on a failure to open is an error
  // and no longer a verdict.
  const std::string broken = folder.Write("broken.pdf", "%PDF-1.4\nthis is no PDF at all\n");
  EXPECT_THROW(ReadDocumentProperties(broken, info), EStorageError);
  // A zip's signature decides even when a PDF's marker follows within the first kilobyte.
  const std::string zip = folder.Write("zip.pdf", ZipBytes({{"a.txt", "%PDF-1.4", true}}));
  EXPECT_EQ(ReadDocumentProperties(zip, info), TDocumentVerdict::NotADocument);
}

TEST(PasswordDocuments, AnEncryptedOpenDocumentPackageNeedsAPassword) {
  TempFolder folder;
  // The manifest marks content.xml as encrypted in both packages. Only the entry for meta.xml is
  // left to the caller, because that is the part the properties come from.
  const auto manifest = [](const std::string& metaEntry) {
    return "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
           "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/"
           "vnd.oasis.opendocument.text\"/>"
           "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
           "<manifest:encryption-data manifest:checksum=\"x\"/></manifest:file-entry>" +
           metaEntry + "</manifest:manifest>";
  };
  // The encryption-data child is what marks a part as encrypted; the entry in clear below has the
  // same path and media type without it.
  const std::string encryptedMeta =
      "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\" manifest:size=\"9\">"
      "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"x\">"
      "<manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\"/></manifest:encryption-data>"
      "</manifest:file-entry>";
  const std::string clearMeta =
      "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>";
  // The two packages built with this differ only in meta.xml and its manifest entry, so a
  // difference in verdict cannot come from the encrypted content.
  const auto odt = [&](const std::string& metaEntry, const std::string& meta) {
    return ZipBytes({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                     {"content.xml", "\x93\x11 ciphertext"},
                     {"meta.xml", meta},
                     {"META-INF/manifest.xml", manifest(metaEntry)}});
  };
  TSummaryInformation info;
  info.Title = "stale";
  // The space after \x02 ends the escape; without it the c of "ciphertext", a hex digit, would
  // become part of the number.
  EXPECT_EQ(ReadDocumentProperties(folder.Write("locked.odt", odt(encryptedMeta, "\x01\x02 ciphertext")), info),
            TDocumentVerdict::NeedsPassword);
  EXPECT_EQ(info.Title, "");
  // Only content.xml encrypted: the properties are in clear and read.
  EXPECT_EQ(ReadDocumentProperties(
                folder.Write("content-only.odt", odt(clearMeta, OdfMetaPart("<dc:title>Clear</dc:title>"))), info),
            TDocumentVerdict::Qualifies);
  EXPECT_EQ(info.Title, "Clear");
}

TEST(PasswordDocuments, AnEncryptedOoxmlDocumentNeedsAPasswordUnlessItHasASummaryStream) {
  TempFolder folder;
  // Builds the compound file that wraps an encrypted OOXML package, with or without a summary
  // stream next to it.
  const auto encrypted = [](bool withSummary) {
    TCompoundFileWriter writer;
    // The name is split after the control character because the D and a of "DataSpaces" are hex
    // digits and would be read into the escape.
    writer.AddStorage(
        u"\x06"
        u"DataSpaces");
    writer.AddStream(u"EncryptionInfo", {4, 0, 4, 0, 0x40, 0, 0, 0});
    // Filler bytes, nothing that could be decrypted. The verdict has to rest on the streams being
    // there, not on their content.
    writer.AddStream(u"EncryptedPackage", std::vector<std::uint8_t>(64, 0x5A));
    if (withSummary) {
      PropertySetBuilder properties;
      // Identifier 2 is the title, which is why "Outside" is expected in that field below.
      properties.Add(2, TypedLpstr("Outside"));
      writer.AddStream(u"\x05SummaryInformation", properties.Build());
    }
    return Bytes(writer.Bytes());
  };
  TSummaryInformation info;
  EXPECT_EQ(ReadDocumentProperties(folder.Write("locked.docx", encrypted(false)), info),
            TDocumentVerdict::NeedsPassword);
  // Properties in a stream outside the encrypted package can be read without the password, so the
  // summary stream takes precedence over the two encryption streams.
  EXPECT_EQ(ReadDocumentProperties(folder.Write("summary.docx", encrypted(true)), info), TDocumentVerdict::Qualifies);
  EXPECT_EQ(info.Title, "Outside");
  // One of the two streams alone is no encrypted package.
  TCompoundFileWriter half;
  // Without EncryptedPackage this is an ordinary compound file that has no properties, so a
  // password would not help and the verdict says so.
  half.AddStream(u"EncryptionInfo", {4, 0, 4, 0});
  EXPECT_EQ(ReadDocumentProperties(folder.Write("half.doc", Bytes(half.Bytes())), info),
            TDocumentVerdict::NoSummaryProperties);
}

}  // namespace
}  // namespace quorvane
