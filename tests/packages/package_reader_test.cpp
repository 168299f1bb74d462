// Which zips and XML files qualify, which part is read, and how damaged packages answer.
#include "packages/package_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "packages/package_limits.h"
#include "storage/storage_error.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using namespace test;

// Shared, because the zip reader takes a shared source, and held by the tests of flat files, which
// ask it afterwards how many bytes were read.
std::shared_ptr<MemoryByteSource> Source(const std::string& bytes) {
  return std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// For zips only; flat XML goes to ReadFlatOdfFile, which the tests further down call directly.
TPackageReading ReadZip(const std::string& bytes) { return ReadZipPackage(Source(bytes)); }

const std::string kContentTypes = "[Content_Types].xml";
// An empty list of types. In these tests the presence of the entry is what counts: it makes a zip
// without properties an office package instead of some other zip.
const std::string kTypes = R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";

// The two properties of the docx come from separate parts, the title from the core part and the
// company from the application part, and end up in one set of properties.
TEST(ZipPackageTest, ReadsADocxAndAnOdt) {
  const TPackageReading docx = ReadZip(DocxBytes("<dc:title>Docx</dc:title>", "<Company>Co</Company>"));
  EXPECT_EQ(docx.verdict, TPackageVerdict::Qualifies);
  EXPECT_EQ(docx.format, TPackageFormat::Ooxml);
  EXPECT_EQ(docx.properties.Title, "Docx");
  EXPECT_EQ(docx.properties.Company, "Co");

  const TPackageReading odt = ReadZip(OdtBytes("<dc:title>Odt</dc:title>"));
  EXPECT_EQ(odt.verdict, TPackageVerdict::Qualifies);
  EXPECT_EQ(odt.format, TPackageFormat::Odf);
  EXPECT_EQ(odt.properties.Title, "Odt");
}

// The packages carry both the named parts and the usual docProps ones with other values, so the
// result shows which were read. The targets' leading slash stands for the root of the package and
// is not part of the entry name; the %20 appears in the target and the entry name alike.
TEST(ZipPackageTest, TakesTheCorePartTheRelationshipsNameWithNoFallback) {
  const TPackageReading named = ReadZip(ZipBytes({
      {"_rels/.rels", PackageRelationships("/props/Core%201.xml", "/props/extended.xml")},
      {"props/Core%201.xml", CorePart("<dc:title>Named</dc:title>")},
      {"props/extended.xml", AppPart("<Manager>M</Manager>")},
      {"docProps/core.xml", CorePart("<dc:title>Default</dc:title>")},
      {"docProps/app.xml", AppPart("<Manager>Default</Manager>")},
  }));
  EXPECT_EQ(named.verdict, TPackageVerdict::Qualifies);
  EXPECT_EQ(named.properties.Title, "Named");
  EXPECT_EQ(named.properties.Manager, "M");

  // docProps/core.xml is there and readable, yet once a relationship names a core part only that
  // part is asked for.
  const TPackageReading missing = ReadZip(ZipBytes({
      {"_rels/.rels", PackageRelationships("/props/gone.xml")},
      {"docProps/core.xml", CorePart("<dc:title>Default</dc:title>")},
  }));
  EXPECT_EQ(missing.verdict, TPackageVerdict::NoProperties) << "a named part that is missing is not replaced";

  const TPackageReading caseDiffers = ReadZip(ZipBytes({
      {"_rels/.rels", PackageRelationships("docProps/Core.xml")},
      {"docProps/core.xml", CorePart("<dc:title>Default</dc:title>")},
  }));
  EXPECT_EQ(caseDiffers.verdict, TPackageVerdict::NoProperties) << "part names match entry names exactly";
}

// There is no _rels/.rels at all, so both properties parts are found by their usual names.
TEST(ZipPackageTest, FallsBackToDocPropsWithoutACoreRelationship) {
  const TPackageReading reading = ReadZip(ZipBytes({
      {kContentTypes, kTypes},
      {"docProps/core.xml", CorePart("<dc:title>Unnamed</dc:title>")},
      {"docProps/app.xml", AppPart("<Pages>2</Pages>")},
  }));
  EXPECT_EQ(reading.verdict, TPackageVerdict::Qualifies);
  EXPECT_EQ(reading.properties.Title, "Unnamed");
  EXPECT_EQ(reading.properties.PageCount, 2);
}

// meta.xml comes first in the zip, so it is the kind of part that decides and not the order of the
// entries.
TEST(ZipPackageTest, ReadsAZipWithBothKindsOfPropertiesAsOoxml) {
  const TPackageReading reading = ReadZip(ZipBytes({
      {"meta.xml", OdfMetaPart("<dc:title>Odf</dc:title>")},
      {"docProps/core.xml", CorePart("<dc:title>Ooxml</dc:title>")},
  }));
  EXPECT_EQ(reading.format, TPackageFormat::Ooxml);
  EXPECT_EQ(reading.properties.Title, "Ooxml");
}

// An office package without its properties part is a document with nothing to name it by; any
// other zip is no document at all.
TEST(ZipPackageTest, TellsOfficePackagesWithoutPropertiesFromOtherZips) {
  // An empty properties part counts like a missing one. What separates the two verdicts is a sign
  // of an office package: a content types entry, package relationships, or an OpenDocument
  // mimetype. The epub has a mimetype entry as well, but its value is of another kind. In the last
  // row docprops is not docProps, and nothing else marks the zip as an office package.
  const std::pair<std::vector<ZipEntry>, TPackageVerdict> cases[] = {
      {{{kContentTypes, kTypes}, {"docProps/core.xml", ""}}, TPackageVerdict::NoProperties},
      {{{kContentTypes, kTypes}, {"word/document.xml", "<w/>"}}, TPackageVerdict::NoProperties},
      {{{"_rels/.rels", PackageRelationships("docProps/core.xml")}}, TPackageVerdict::NoProperties},
      {{{"mimetype", "application/vnd.oasis.opendocument.text", true}, {"meta.xml", ""}},
       TPackageVerdict::NoProperties},
      {{{"mimetype", "application/epub+zip", true}, {"OEBPS/content.opf", "<package/>"}},
       TPackageVerdict::NotAnOfficePackage},
      {{{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"}, {"a/B.class", "\xCA\xFE"}},
       TPackageVerdict::NotAnOfficePackage},
      {{{"readme.txt", "hello"}}, TPackageVerdict::NotAnOfficePackage},
      {{{"docprops/core.xml", CorePart("<dc:title>Wrong case</dc:title>")}}, TPackageVerdict::NotAnOfficePackage},
  };
  for (const auto& [entries, verdict] : cases) {
    // Each row has at least one entry, which front() needs; its name tells the failing row in the
    // output.
    EXPECT_EQ(ReadZip(ZipBytes(entries)).verdict, verdict) << entries.front().name;
  }
}

TEST(ZipPackageTest, RaisesForAPropertiesPartLargerThanTheLimit) {
  // The padding alone fills the limit and the markup around it goes over. The limit must therefore
  // apply to the inflated size, since the zip stays far below it.
  const std::string padding(kMaxPropertiesPartBytes, ' ');  // compresses to almost nothing
  const std::string bytes = ZipBytes({{"docProps/core.xml", CorePart("<dc:title>Big</dc:title>" + padding)}});
  EXPECT_LT(bytes.size(), 64u * 1024) << "the zip itself is small";
  try {
    ReadZip(bytes);
    FAIL() << "no error";
  } catch (const EStorageError& error) {
    // The message has to name the part, so that a user can tell which one was too large.
    EXPECT_NE(std::string(error.what()).find("docProps/core.xml"), std::string::npos) << error.what();
  }
  // Just under the limit is read.
  const std::string fits = CorePart("<dc:title>Fits</dc:title>");
  // Pads inside the closing tag, where XML allows spaces before the final >. With n bytes in fits
  // and a limit of M, the length is (n - 1) + (M - n) + 1 = M, the largest size that is still
  // read.
  const std::string filled =
      fits.substr(0, fits.size() - 1) + std::string(kMaxPropertiesPartBytes - fits.size(), ' ') + ">";
  EXPECT_EQ(ReadZip(ZipBytes({{"docProps/core.xml", filled}})).properties.Title, "Fits");
}

TEST(ZipPackageTest, RaisesNamingTheFaultForADamagedPartOrDirectory) {
  // The last value stores the entry uncompressed; otherwise the title's text could not be found in
  // the bytes of the zip.
  std::string bytes = ZipBytes({{"docProps/core.xml", CorePart("<dc:title>Damaged</dc:title>"), true}});
  const std::size_t title = bytes.find("Damaged");
  ASSERT_NE(title, std::string::npos);
  // Replaces one letter by another, so sizes and XML stay valid and the checksum is the only thing
  // that can give the damage away.
  bytes[title] = 'X';  // the CRC no longer fits
  EXPECT_THROW(ReadZip(bytes), EStorageError);

  const std::string whole = DocxBytes("<dc:title>T</dc:title>");
  // Each cut loses something else. An end record without a comment has 22 bytes, so cutting 1 byte
  // leaves it incomplete and cutting 30 removes it along with the tail of the directory. Half the
  // file ends earlier still, and the first 30 bytes are no more than a local header's fixed part.
  for (const std::size_t cut : {whole.size() - 1, whole.size() - 30, whole.size() / 2, std::size_t{30}}) {
    try {
      ReadZip(whole.substr(0, cut));
      FAIL() << "no error for a zip cut at " << cut;
    } catch (const EStorageError& error) {
      // All of these cuts count as damage to the data, so callers can tell them from other storage
      // errors by the code.
      EXPECT_EQ(error.Code(), EStorageError::kCorrupt);
      EXPECT_FALSE(std::string(error.what()).empty());
    }
  }
}

// The end record claims far more entries and directory bytes than the file holds: refused before
// anything of that size is allocated.
TEST(ZipPackageTest, AClaimedDirectoryLargerThanTheFileRaises) {
  std::string bytes = DocxBytes("<dc:title>T</dc:title>");
  // Searches from the back because the end record is the last structure of a zip.
  const std::size_t end = bytes.rfind("PK\x05\x06");
  ASSERT_NE(end, std::string::npos);
  // Offsets 8 and 10 of the end record hold the number of entries on this disk and in total, 16
  // bits each. Both are changed, so they still agree with each other.
  for (const std::size_t at : {end + 8, end + 10}) bytes[at] = bytes[at + 1] = '\xFF';  // 65535 entries
  // Offset 12 holds the directory's size in 32 bits. Four bytes of 0xF0 make 4042322160, far
  // beyond this small file.
  for (std::size_t at = end + 12; at < end + 16; ++at) bytes[at] = '\xF0';              // ~4 GiB directory
  EXPECT_THROW(ReadZip(bytes), EStorageError);
}

// The root's namespace decides, not its prefix: office:document bound to urn:other is refused. A
// byte order mark before the root does no harm, and input that is empty or not XML is a verdict
// here and not an error.
TEST(FlatOdfTest, QualifiesWithOfficeDocumentAtTheRootWithOrWithoutOfficeMeta) {
  const std::pair<std::string, TPackageVerdict> cases[] = {
      {FlatOdf("<dc:title>Flat</dc:title>"), TPackageVerdict::Qualifies},
      {"\xEF\xBB\xBF" + FlatOdf(""), TPackageVerdict::Qualifies},
      {"<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"><office:body/>"
       "</office:document>",
       TPackageVerdict::Qualifies},
      {"<office:document xmlns:office=\"urn:other\"><office:meta/></office:document>",
       TPackageVerdict::NotAnOfficePackage},
      {"<html><body>no</body></html>", TPackageVerdict::NotAnOfficePackage},
      {"plain text", TPackageVerdict::NotAnOfficePackage},
      {"", TPackageVerdict::NotAnOfficePackage},
      {std::string("\x00\x01\x02", 3), TPackageVerdict::NotAnOfficePackage},
  };
  for (const auto& [bytes, verdict] : cases) {
    // Named so that the source outlives the call, which only borrows it.
    const auto source = Source(bytes);
    EXPECT_EQ(ReadFlatOdfFile(*source).verdict, verdict) << bytes.substr(0, 60);
  }
  const auto source = Source(FlatOdf("<dc:title>Flat</dc:title>"));
  const TPackageReading reading = ReadFlatOdfFile(*source);
  EXPECT_EQ(reading.format, TPackageFormat::FlatOdf);
  EXPECT_EQ(reading.properties.Title, "Flat");
}

TEST(FlatOdfTest, ReadsNoFurtherThanTheEndOfOfficeMeta) {
  // Meta first, then a body far larger than anything the reader may take in, left unclosed.
  const std::string head = FlatOdf("<dc:title>Early</dc:title>", "");
  // The cut falls before the body, and the new body is eight pieces long and has no closing tags.
  // A reader that went on to the end would therefore both read too much and run into broken XML.
  const std::string bytes =
      head.substr(0, head.find("<office:body>")) + "<office:body><office:text>" + std::string(8 * kXmlPieceBytes, 'x');
  const auto source = Source(bytes);
  const TPackageReading reading = ReadFlatOdfFile(*source);
  EXPECT_EQ(reading.verdict, TPackageVerdict::Qualifies);
  EXPECT_EQ(reading.properties.Title, "Early");
  // The reader takes its input in pieces of kXmlPieceBytes, and the metadata ends within the first
  // one, so no second piece may be asked for.
  EXPECT_LE(source->BytesRead(), kXmlPieceBytes);

  // A document without office:meta stops at its body.
  const std::string noMeta =
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"><office:body>" +
      std::string(8 * kXmlPieceBytes, 'x');
  // The start of office:body is enough to settle that no metadata follows, so this file also needs
  // just one piece.
  const auto noMetaSource = Source(noMeta);
  EXPECT_EQ(ReadFlatOdfFile(*noMetaSource).verdict, TPackageVerdict::Qualifies);
  EXPECT_LE(noMetaSource->BytesRead(), kXmlPieceBytes);
}

TEST(FlatOdfTest, KeepsCompletedFieldsOfABrokenFileAndRefusesDoctypes) {
  const std::string whole = FlatOdf("<dc:title>Kept</dc:title><dc:subject>Cut off here</dc:subject>");
  // The input ends after "<dc:subject>Cut ", in the middle of the text. The title was closed
  // before that and is kept; the subject was not, so it stays empty instead of holding "Cut ".
  const auto source = Source(whole.substr(0, whole.find("off here")));
  const TPackageReading reading = ReadFlatOdfFile(*source);
  EXPECT_EQ(reading.verdict, TPackageVerdict::Qualifies);
  EXPECT_EQ(reading.properties.Title, "Kept");
  EXPECT_EQ(reading.properties.Subject, "");

  // Well-formed, with one XML declaration and a harmless DTD: it is the DTD that is refused.
  const auto doctype = Source(WithDoctype(FlatOdf("<dc:title>&e;</dc:title><dc:subject>plain</dc:subject>"),
                                          "<!DOCTYPE office:document [<!ENTITY e \"x\">]>"));
  EXPECT_EQ(ReadFlatOdfFile(*doctype).verdict, TPackageVerdict::NotAnOfficePackage);
  // This declaration defines no entity at all, so the refusal depends on the doctype itself and
  // not on what it contains.
  const auto declarationAlone = Source(WithDoctype(FlatOdf("<dc:title>T</dc:title>"), "<!DOCTYPE office:document>"));
  EXPECT_EQ(ReadFlatOdfFile(*declarationAlone).verdict, TPackageVerdict::NotAnOfficePackage);
}

TEST(FlatOdfTest, RefusesAnOfficeMetaThatDoesNotEndWithinTheBoundOfAPart) {
  // One comment longer than the bound before office:meta: expat would hold all of it at once.
  const std::string head = FlatOdf("<dc:title>Late</dc:title>");
  const std::size_t meta = head.find("<office:meta");
  // The comment is well-formed and the metadata behind it is intact, so the bound is the only
  // reason to give up. Unlike broken XML, which keeps its completed fields, this raises.
  const std::string bytes =
      head.substr(0, meta) + "<!--" + std::string(kMaxPropertiesPartBytes + 1, 'x') + "-->" + head.substr(meta);
  const auto source = Source(bytes);
  EXPECT_THROW(ReadFlatOdfFile(*source), EStorageError);
  // The bound is checked between pieces, so reading may pass it by one piece at most.
  EXPECT_LE(source->BytesRead(), kMaxPropertiesPartBytes + kXmlPieceBytes);
}

TEST(FlatOdfTest, BoundsTheTextKeptFromOneHugeProperty) {
  // The text is four times the bound, and the surplus is dropped without an error: the verdict and
  // the rest of the file are not affected.
  const auto source = Source(FlatOdf("<dc:title>" + std::string(4 * kMaxPropertyTextBytes, 'T') + "</dc:title>"));
  const TPackageReading reading = ReadFlatOdfFile(*source);
  EXPECT_EQ(reading.properties.Title, std::string(kMaxPropertyTextBytes, 'T'));

  // A character that would straddle the bound is left out whole, and so is everything after it.
  const std::string straddling = std::string(kMaxPropertyTextBytes - 1, 'T') + "\u00e9" + "x";
  const auto cut =
      Source(FlatOdf("<dc:title>" + straddling + "</dc:title><dc:subject>" + straddling + "</dc:subject>"));
  const TPackageReading cutReading = ReadFlatOdfFile(*cut);
  EXPECT_EQ(cutReading.properties.Title, std::string(kMaxPropertyTextBytes - 1, 'T'));
  // The subject gets the same full allowance after a title that used up its own, so the count
  // starts again with each property.
  EXPECT_EQ(cutReading.properties.Subject, std::string(kMaxPropertyTextBytes - 1, 'T')) << "the bound is per property";
}

}  // namespace
}  // namespace quorvane
