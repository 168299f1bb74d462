/*
 * Feeds PDFs built in memory to ReadPdf and checks the verdict, the text and date properties, the
 * page count and, in several tests, that standard error stays empty. MakePdf supplies files in
 * which the Info entries, XMP, encryption and object streams vary, while LiteralPdf takes each
 * object as text, so that a test can make one of them odd. The bytes go through Read, and the
 * tests compare the TPdfReading it returns or catch the error it lets through. Tests that compare
 * dates set the time zone before they read, as the expected values are local times.
 */
#include "pdf/pdf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/pdf_limits.h"
#include "storage/storage_error.h"
#include "tests/pdf/pdf_writer.h"
#include "tests/support/scoped_time_zone.h"

namespace quorvane {
namespace {

using namespace std::string_literals;
using test::TPdfEncryption;

// Copies by length, so NUL bytes inside the string reach the reader. An exception from ReadPdf
// passes on to the test.
TPdfReading Read(const std::string& bytes) {
  return ReadPdf(std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), "test.pdf");
}

// EXPECT_TRUE rather than ASSERT_TRUE, as a gtest ASSERT cannot stand in a function that returns a
// value. An impossible date marks the test as failed.
TDateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

// LiteralPdf numbers objects by their place in the list, from 1. The references in these three
// constants therefore hold only with the catalog first, the page tree root second and the page
// fourth; the third place is free for the Info.
const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
const std::string kPages = "<< /Type /Pages /Kids [4 0 R] /Count 1 >>";
const std::string kPage = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";

// A literal PDF whose Info dictionary is `info`.
std::string WithInfo(const std::string& info) {
  return test::LiteralPdf({kCatalog, kPages, info, kPage}, "/Root 1 0 R /Info 3 0 R");
}

// The description goes in as it is, so it must be well-formed XML and use only the prefixes
// declared here.
std::string Xmp(const std::string& description) {
  return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
         "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"><rdf:Description rdf:about=\"\">" +
         description + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// Some literals are split because a hex escape takes in every hex digit after it: "\xDF" directly
// followed by "e" would be read as one number. The `s` suffix keeps the zero bytes, at the first
// of which a plain literal would end.
const std::vector<std::pair<std::string, std::string>> kInfo = {
    {"/Title",
     "Gr\xF6\xDF"
     "e \x84"},                                             // PDFDocEncoding
    {"/Author", "\xFE\xFF\x00J\x00\xF6\x4E\x2D\x00\x00"s},  // UTF-16BE, a trailing NUL
    {"/Subject",
     "\xEF\xBB\xBFS\xC3\xBC"
     "d"},  // UTF-8 with its mark
    {"/Keywords", "one, two"},
    {"/Company", "ACME"},
    {"/CreationDate", "D:20040305140733+01'00'"},
    {"/ModDate", "D:20100630140154Z"},
};

TEST(PdfReaderTest, ReadsTheInfoOfEveryWayQpdfWritesAFileThatOpensWithoutAPassword) {
  // Must come before the reading: the creation date 14:07:33 at +01'00' is expected below as
  // 13:07:33, which is its local time only in UTC.
  test::ScopedTimeZone zone("UTC");
  // The same entries written five ways, so one set of expectations serves them all. With only an
  // owner password the strings are still encrypted, but the empty user password opens the file.
  const std::pair<const char*, std::string> cases[] = {
      {"plain", test::MakePdf(kInfo)},
      {"object streams", test::MakePdf(kInfo, "", TPdfEncryption::None, "", true)},
      {"RC4 R3, owner password only", test::MakePdf(kInfo, "", TPdfEncryption::Rc4R3)},
      {"AES R4, owner password only", test::MakePdf(kInfo, "", TPdfEncryption::AesR4)},
      {"AES-256 R6, owner password only, object streams", test::MakePdf(kInfo, "", TPdfEncryption::AesR6, "", true)},
  };
  for (const auto& [what, pdf] : cases) {
    const TPdfReading reading = Read(pdf);
    // The properties say nothing unless the file opened. A failure here leaves the whole test, so
    // the cases after it are not run.
    ASSERT_EQ(reading.verdict, TPdfVerdict::Opened) << what;
    const TPdfProperties& p = reading.properties;
    // Byte 0x84 is the em dash in PDFDocEncoding; in Latin-1 it would be a control character.
    EXPECT_EQ(p.Title, "Größe —") << what;
    // The units 004A, 00F6 and 4E2D give the three characters, and the closing 0000 is dropped.
    EXPECT_EQ(p.Author, "Jö中") << what;
    EXPECT_EQ(p.Subject, "Süd") << what;
    EXPECT_EQ(p.Keywords, "one, two") << what;
    EXPECT_EQ(p.Company, "ACME") << what;
    EXPECT_DOUBLE_EQ(p.Created, Local(2004, 3, 5, 13, 7, 33)) << what;
    EXPECT_DOUBLE_EQ(p.LastSaved, Local(2010, 6, 30, 14, 1, 54)) << what;
    EXPECT_EQ(p.PageCount, 1) << what;
  }
}

// A file that stays locked is a verdict, not an exception, and its properties stay empty.
TEST(PdfReaderTest, PassesOverAFileThatNeedsAPasswordOrACertificate) {
  for (const TPdfEncryption encryption : {TPdfEncryption::Rc4R3, TPdfEncryption::AesR4, TPdfEncryption::AesR6}) {
    const TPdfReading reading = Read(test::MakePdf(kInfo, "", encryption, "user"));
    EXPECT_EQ(reading.verdict, TPdfVerdict::NeedsPassword) << static_cast<int>(encryption);
    EXPECT_EQ(reading.properties.Title, "");
  }
  // The public-key security handler (ISO 32000-1 7.6.4) opens only with the recipient's certificate.
  const std::string publicKey = test::LiteralPdf(
      {kCatalog, kPages, "<< /Title (Secret) >>", kPage,
       "<< /Filter /Adobe.PubSec /SubFilter /adbe.pkcs7.s5 /V 4 /CF << /DefaultCryptFilter << /CFM /AESV2 "
       "/Recipients [<3082>] >> >> /StmF /DefaultCryptFilter /StrF /DefaultCryptFilter >>"},
      "/Root 1 0 R /Info 3 0 R /Encrypt 5 0 R /ID [<00112233445566778899aabbccddeeff> "
      "<00112233445566778899aabbccddeeff>]");
  EXPECT_EQ(Read(publicKey).verdict, TPdfVerdict::NeedsPassword);
}

TEST(PdfReaderTest, ReadsAFileThatEncryptsOnlyItsAttachments) {
  // The standard handler with a user password, but strings and streams in clear (/StmF and /StrF
  // Identity): only the attachments (/EFF) need the password. U and O are those of the password "u".
  const std::string pdf = test::MakePdf(kInfo, "", TPdfEncryption::AesR6, "u");
  // Shows first that this handler does lock the file, so that the opening further down can only
  // come from the rewritten dictionary.
  const TPdfReading whole = Read(pdf);
  ASSERT_EQ(whole.verdict, TPdfVerdict::NeedsPassword);
  const std::string title = "Attachments only";
  const std::size_t encrypt = pdf.find("/Filter /Standard");
  ASSERT_NE(encrypt, std::string::npos);
  // Rewritten by hand in a literal file that keeps the handler's entries: clear strings.
  const std::size_t start = pdf.find("<<", pdf.rfind("obj\n", encrypt));
  // The crypt filters' nested dictionaries end in ">>" too; only the outer one is followed by
  // "endobj".
  const std::size_t end = pdf.find(">>\nendobj", encrypt);
  std::string dictionary = pdf.substr(start, end + 2 - start);
  for (const char* key : {"/StmF /StdCF", "/StrF /StdCF"}) {
    const std::size_t at = dictionary.find(key);
    ASSERT_NE(at, std::string::npos) << dictionary;
    // "/StmF " and "/StrF " are six characters long, and so is "/StdCF": the key stays and only
    // its value changes.
    dictionary.replace(at + 6, 6, "/Identity");
  }
  // The last two characters are the closing ">>", so /EFF lands inside the dictionary.
  dictionary.replace(dictionary.size() - 2, 2, " /EFF /StdCF >>");
  const std::string clear = test::LiteralPdf({kCatalog, kPages, "<< /Title (" + title + ") >>", kPage, dictionary},
                                             "/Root 1 0 R /Info 3 0 R /Encrypt 5 0 R /ID "
                                             "[<00112233445566778899aabbccddeeff> <00112233445566778899aabbccddeeff>]");
  const TPdfReading reading = Read(clear);
  ASSERT_EQ(reading.verdict, TPdfVerdict::Opened);
  EXPECT_EQ(reading.properties.Title, title);
  EXPECT_EQ(reading.properties.PageCount, 1);
}

TEST(PdfReaderTest, TakesXmpWhereInfoIsMissingBlankNoStringOrNoDate) {
  test::ScopedTimeZone zone("UTC");
  const std::string xmp =
      Xmp("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">XMP title</rdf:li></rdf:Alt></dc:title>"
          "<dc:description><rdf:Alt><rdf:li xml:lang=\"en\">XMP subject</rdf:li></rdf:Alt></dc:description>"
          "<dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li></rdf:Seq></dc:creator>"
          "<dc:subject><rdf:Bag><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag></dc:subject>"
          "<xmp:CreateDate>2001-02-03T04:05:06Z</xmp:CreateDate><xmp:ModifyDate>2002-03-04</xmp:ModifyDate>");
  // Each entry fails in its own way: only white space, a single UTF-16 space, a date not in PDF
  // form, and 30 February. Author and Keywords are missing altogether.
  const TPdfReading reading = Read(test::MakePdf({{"/Title", " \t\r\n"},
                                                  {"/Subject", "\xFE\xFF\x00 "s},
                                                  {"/CreationDate", "Thu Mar 4 2004"},
                                                  {"/ModDate", "D:20040230"}},
                                                 xmp));
  const TPdfProperties& p = reading.properties;
  EXPECT_EQ(p.Title, "XMP title");
  EXPECT_EQ(p.Subject, "XMP subject");
  // Several creators, like several keywords below, are joined with "; " in the order of the
  // packet.
  EXPECT_EQ(p.Author, "Ann; Bob");
  EXPECT_EQ(p.Keywords, "a; b");
  EXPECT_DOUBLE_EQ(p.Created, Local(2001, 2, 3, 4, 5, 6));
  // A date without a time is read as midnight.
  EXPECT_DOUBLE_EQ(p.LastSaved, Local(2002, 3, 4));

  // Info wins where it has a value; an Info entry that is no string counts as missing.
  const TPdfReading both = Read(test::MakePdf({{"/Title", "Info title"}}, xmp));
  // The choice is made for each property by itself: the title comes from Info while the author
  // still comes from the same file's XMP.
  EXPECT_EQ(both.properties.Title, "Info title");
  EXPECT_EQ(both.properties.Author, "Ann; Bob");
  const TPdfReading number = Read(WithInfo("<< /Title 42 /Author /Name >>"));
  EXPECT_EQ(number.properties.Title, "");
  EXPECT_EQ(number.properties.Author, "");
}

TEST(PdfReaderTest, CountsThePagesOfThePageTreeRoot) {
  // 2147483647 is the largest count that fits the 32-bit result; one more gives 0 instead of
  // wrapping round. A negative, real or missing count gives 0 as well.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"<< /Type /Pages /Kids [4 0 R] /Count 7 >>", 7},
      {"<< /Type /Pages /Kids [4 0 R] /Count 2147483647 >>", 2147483647},
      {"<< /Type /Pages /Kids [4 0 R] /Count 5 0 R >>", 0},  // object 5 does not exist: null
      {"<< /Type /Pages /Kids [4 0 R] /Count 2147483648 >>", 0},
      {"<< /Type /Pages /Kids [4 0 R] /Count -1 >>", 0},
      {"<< /Type /Pages /Kids [4 0 R] /Count 3.0 >>", 0},
      {"<< /Type /Pages /Kids [4 0 R] >>", 0},
      {"<< /Type /Page /MediaBox [0 0 612 792] >>", 1},  // a root that is itself a page
      {"[1 2 3]", 0},
  };
  for (const auto& [pages, expected] : cases) {
    const std::string pdf = test::LiteralPdf({kCatalog, pages, "<< /Title (T) >>", kPage}, "/Root 1 0 R /Info 3 0 R");
    const TPdfReading reading = Read(pdf);
    // A page tree that cannot be counted costs only the count: the file still opens and keeps its
    // title.
    EXPECT_EQ(reading.verdict, TPdfVerdict::Opened) << pages;
    EXPECT_EQ(reading.properties.PageCount, expected) << pages;
    EXPECT_EQ(reading.properties.Title, "T") << pages;
  }
  // Here object 5 exists and holds 12, so the reference that gave 0 above is followed to a number.
  const std::string indirect = test::LiteralPdf(
      {kCatalog, "<< /Type /Pages /Kids [4 0 R] /Count 5 0 R >>", "<< >>", kPage, "12"}, "/Root 1 0 R /Info 3 0 R");
  EXPECT_EQ(Read(indirect).properties.PageCount, 12);
  // No catalog at all: still a PDF, of no pages.
  EXPECT_EQ(Read(test::LiteralPdf({"<< /Title (Lone) >>"}, "/Info 1 0 R")).properties.Title, "Lone");
}

TEST(PdfReaderTest, ReadsCatalogsAndInfosOfEveryShapeWithoutAWordOnStderr) {
  // The Info's /Metadata names the page tree root, a dictionary and no stream. Where object 3 is
  // also the catalog, the reader meets it when it looks for XMP.
  const std::pair<std::string, std::string> cases[] = {
      {"/Root 1 0 R", "no Info"},
      {"/Root 1 0 R /Info 5", "an Info that is a number"},
      {"/Root 1 0 R /Info 9 0 R", "an Info that does not exist"},
      {"/Root 3 0 R /Info 3 0 R", "a catalog that is the Info"},
      {"/Root [1 0 R] /Info [3 0 R]", "arrays"},
      {"/Info 3 0 R", "no catalog"},
  };
  for (const auto& [trailer, what] : cases) {
    // gtest allows one capture of standard error at a time, so each case ends its own before the
    // next begins.
    testing::internal::CaptureStderr();
    const TPdfReading reading =
        Read(test::LiteralPdf({kCatalog, kPages, "<< /Title (T) /Metadata 2 0 R >>", kPage}, trailer));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << what;
    EXPECT_EQ(reading.verdict, TPdfVerdict::Opened) << what;
  }
}

TEST(PdfReaderTest, ReadsTheNewestTrailersInfoAndRepairsADamagedTable) {
  const std::string original = WithInfo("<< /Title (Old) /Author (Kept) >>");
  // The newest Info replaces the old one whole: Author is empty afterwards, although the older
  // dictionary still holds "Kept".
  const std::string updated = test::WithUpdate(original, {{5, "<< /Title (New) >>"}}, "/Root 1 0 R /Info 5 0 R");
  EXPECT_EQ(Read(updated).properties.Title, "New");
  EXPECT_EQ(Read(updated).properties.Author, "");
  // Here the trailer still names object 3, and the later definition of that object counts.
  const std::string replaced = test::WithUpdate(original, {{3, "<< /Title (Replaced) >>"}}, "/Root 1 0 R /Info 3 0 R");
  EXPECT_EQ(Read(replaced).properties.Title, "Replaced");

  const std::string damaged =
      test::LiteralPdf({kCatalog, kPages, "<< /Title (Repaired) >>", kPage}, "/Root 1 0 R /Info 3 0 R", 7);
  testing::internal::CaptureStderr();
  const TPdfReading reading = Read(damaged);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(reading.properties.Title, "Repaired");
  EXPECT_EQ(reading.properties.PageCount, 1);
  EXPECT_EQ(printed, "");  // qpdf's warnings about the damage stay off stderr
}

TEST(PdfReaderTest, RaisesTheStorageErrorNamingWhatIsWrongForAFileThatCannotBeOpened) {
  // All three start with a valid header but hold no object, so there is nothing from which a table
  // could be rebuilt.
  const std::string cases[] = {
      "%PDF-1.7\n",
      "%PDF-1.7\nnothing but words\n%%EOF\n",
      "%PDF-1.7\n" + std::string(4096, '\0'),
  };
  for (const std::string& bytes : cases) {
    testing::internal::CaptureStderr();
    try {
      Read(bytes);
      // Reached only when Read returns without throwing.
      ADD_FAILURE() << "no error for " << bytes.substr(0, 20);
    } catch (const EStorageError& error) {
      EXPECT_EQ(error.Code(), EStorageError::kCorrupt);
      // rfind from position 0 can match only at the very start, so this tests the prefix and
      // leaves the rest of the message open.
      EXPECT_EQ(std::string(error.what()).rfind("The PDF cannot be opened: ", 0), 0u) << error.what();
    }
    // Stands after the try block so that the capture ends whether or not Read threw.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

TEST(PdfReaderTest, DecodesNoStreamPastItsBound) {
  const std::string info = "<< /Title (Compressed) >>";
  EXPECT_EQ(Read(test::PdfWithInfoInObjectStream(info, 1000)).properties.Title, "Compressed");
  // A few kilobytes that would decode to more than the bound: qpdf gives up on the object stream
  // instead of holding all of it in memory, and the file still opens.
  const std::string bomb = test::PdfWithInfoInObjectStream(info, kMaxDecodedStreamBytes);
  // Makes sure that the file itself is small, so that only its decoded size can pass the bound.
  ASSERT_LT(bomb.size(), kMaxDecodedStreamBytes / 500);
  const TPdfReading reading = Read(bomb);
  EXPECT_EQ(reading.verdict, TPdfVerdict::Opened);
  EXPECT_EQ(reading.properties.Title, "");
  EXPECT_EQ(reading.properties.PageCount, 1);
}

// qpdf reads a stream's /Length in the middle of reading the stream: a chain of streams whose
// /Length each names the next is followed one call within the next, and 20,000 of them overflowed
// the stack. Past kMaxQpdfStackBytes the end of the chain counts as damaged, and the file opens.
TEST(PdfReaderTest, OpensAFileWhoseStreamsNameEachOtherAsTheirLength) {
  const int chain = 20'000;
  // The Author entry names object 5, the first link, so reading the Info leads into the chain.
  std::vector<std::string> objects = {kCatalog, kPages, "<< /Title (Chained) /Author 5 0 R >>", kPage};
  for (int link = 0; link < chain; ++link) {
    // Link 0 is object 5 and names object 6; the last, object 20,004, gives the plain length 1 of
    // its data "x".
    const std::string length = link + 1 < chain ? std::to_string(6 + link) + " 0 R" : "1";
    objects.push_back("<< /Length " + length + " >>\nstream\nx\nendstream");
  }
  const TPdfReading reading = Read(test::LiteralPdf(objects, "/Root 1 0 R /Info 3 0 R"));
  EXPECT_EQ(reading.verdict, TPdfVerdict::Opened);
  EXPECT_EQ(reading.properties.Title, "Chained");
  EXPECT_EQ(reading.properties.Author, "");  // a stream, no text
  EXPECT_EQ(reading.properties.PageCount, 1);
}

TEST(PdfReaderTest, ReadsNoMoreOfAnXmpPacketThanItsBound) {
  // The comment alone is longer than the bound, so the creator after it lies outside however short
  // the text before it is.
  const std::string padding = "<!--" + std::string(kMaxXmpPacketBytes, ' ') + "-->";
  const std::string early = Xmp("<dc:title>Early</dc:title>" + padding + "<dc:creator>Late</dc:creator>");
  // With an empty Info both values can come only from the packet. The bound cuts it inside the
  // comment, and the title before the cut still counts.
  const TPdfReading reading = Read(test::MakePdf({}, early));
  EXPECT_EQ(reading.properties.Title, "Early");
  EXPECT_EQ(reading.properties.Author, "");  // beyond the bound
}

}  // namespace
}  // namespace quorvane
