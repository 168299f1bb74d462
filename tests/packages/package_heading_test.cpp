// Which part of a zip gives the heading: the content decides, the relationships name the parts,
// and a damaged zip never raises past its central directory.
#include "packages/package_heading.h"

#include <gtest/gtest.h>

#include <string>

#include "packages/heading_choice.h"
#include "storage/storage_error.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using namespace test;

// The builders below declare this namespace on the root element, and the w: prefix means nothing
// to an XML reader without it.
constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Relationship types, not part names, say what a target is: the first finds the main part, the
// styles type leads from a document to its styles, and the slide type marks a presentation's
// slides.
constexpr const char* kOfficeDocumentType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kStylesType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr const char* kSlideType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";

// Builds a .rels part from {id, type, target} triples, in that order. The values go in unescaped,
// so a target holding & or a quote would break the XML. An empty list still gives a valid part,
// which is how a test says "relationships exist but name nothing".
std::string Relationships(const std::vector<std::array<std::string, 3>>& idTypeTarget) {
  std::string xml = std::string("<Relationships xmlns=\"") + kRelationshipsNs + "\">";
  for (const auto& [id, type, target] : idTypeTarget) {
    xml += "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
  }
  return xml + "</Relationships>";
}

// Wraps ready-made paragraph markup; the body is inserted as it stands, so it must be well-formed.
std::string WordDocument(const std::string& body) {
  return std::string("<w:document xmlns:w=\"") + kW + "\"><w:body>" + body + "</w:body></w:document>";
}

// An empty style leaves out w:pPr altogether, so the paragraph refers to no style at all instead
// of to one with an empty id.
std::string WordParagraph(const std::string& text, const std::string& style = "") {
  return "<w:p>" + (style.empty() ? std::string() : "<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>") +
         "<w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// Only the id varies; the style's name is always Title. A paragraph styled T1 can thus be known as
// a title only by looking T1 up here, since the id itself says nothing.
std::string WordStyles(const std::string& id) {
  return std::string("<w:styles xmlns:w=\"") + kW + "\"><w:style w:styleId=\"" + id +
         "\"><w:name w:val=\"Title\"/></w:style></w:styles>";
}

// The answer shows whether the styles were found: with T1 resolved to the Title style the heading
// is "Styled", without it the first paragraph, "Plain", is taken.
const std::string kTitledBody = WordDocument(WordParagraph("Plain") + WordParagraph("Styled", "T1"));

// Copies the zip into a memory source and lets any EStorageError through, so a test can expect
// either a heading or a throw.
std::string HeadingOf(const std::string& zipBytes) {
  return ReadZipPackageHeading(
      std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(zipBytes.begin(), zipBytes.end())));
}

// The first package also holds a word/document.xml reading "Default", so a reader that went by the
// usual name would be caught. Targets resolve against the folder of the part they belong to:
// "../look/s.xml" from body/main.xml is look/s.xml.
TEST(PackageHeadingTest, TheMainPartIsTheOneThePackageRelationshipsNameAndItsContentDecides) {
  // A main part under another name, with its styles under another name too.
  EXPECT_EQ(HeadingOf(ZipBytes({
                {"_rels/.rels", Relationships({{"r1", kOfficeDocumentType, "/body/main.xml"}})},
                {"body/_rels/main.xml.rels", Relationships({{"s", kStylesType, "../look/s.xml"}})},
                {"body/main.xml", kTitledBody},
                {"look/s.xml", WordStyles("T1")},
                {"word/document.xml", WordDocument(WordParagraph("Default"))},
            })),
            "Styled");
  // The strict relationship type ends the same way.
  EXPECT_EQ(HeadingOf(ZipBytes({
                {"_rels/.rels",
                 Relationships(
                     {{"r1", "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument", "main.xml"}})},
                {"main.xml", WordDocument(WordParagraph("Strict"))},
            })),
            "Strict");
  // Without package relationships: word/document.xml, its styles beside it.
  EXPECT_EQ(HeadingOf(ZipBytes({{"word/document.xml", kTitledBody}, {"word/styles.xml", WordStyles("T1")}})), "Styled");
  // A main part whose relationships name no styles part has no title style.
  EXPECT_EQ(HeadingOf(ZipBytes({{"word/document.xml", kTitledBody},
                                {"word/_rels/document.xml.rels", Relationships({})},
                                {"word/styles.xml", WordStyles("T1")}})),
            "Plain");
  // A spreadsheet's main part, and a zip that is no office package, have none.
  EXPECT_EQ(HeadingOf(ZipBytes({
                {"_rels/.rels", Relationships({{"r1", kOfficeDocumentType, "xl/workbook.xml"}})},
                {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>"},
            })),
            "");
  // A heading that cannot be found is an empty string, not an error, as long as the zip itself can
  // be opened.
  EXPECT_EQ(HeadingOf(ZipBytes({{"readme.txt", "hello"}})), "");
}

// The slide list puts rB before rA, while both the part names and the order of the relationships
// put slide1.xml first. Only by following the list, rB to slides/slide2.xml, does the reader
// arrive at "Shown first".
TEST(PackageHeadingTest, APresentationsFirstSlideIsTheFirstOfItsListThroughItsRelationships) {
  const std::string presentation =
      "<p:presentation xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><p:sldIdLst><p:sldId "
      "id=\"256\" r:id=\"rB\"/><p:sldId id=\"257\" r:id=\"rA\"/></p:sldIdLst></p:presentation>";
  // A slide with one shape, whose placeholder of type title marks its text as the slide's title.
  const auto slide = [](const std::string& title) {
    return "<p:sld xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/"
           "main\"><p:cSld><p:spTree><p:sp><p:nvSpPr><p:nvPr>"
           "<p:ph type=\"title\"/></p:nvPr></p:nvSpPr><p:txBody><a:p><a:r><a:t>" +
           title + "</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
  };
  // The order matters to the test: the copy below replaces the content at index 2, the
  // presentation's relationships.
  const std::vector<ZipEntry> entries = {
      {"_rels/.rels", Relationships({{"r1", kOfficeDocumentType, "ppt/presentation.xml"}})},
      {"ppt/presentation.xml", presentation},
      {"ppt/_rels/presentation.xml.rels",
       Relationships({{"rA", kSlideType, "slides/slide1.xml"}, {"rB", kSlideType, "slides/slide2.xml"}})},
      {"ppt/slides/slide1.xml", slide("Slide one")},
      {"ppt/slides/slide2.xml", slide("Shown first")},
  };
  EXPECT_EQ(HeadingOf(ZipBytes(entries)), "Shown first");
  std::vector<ZipEntry> unlinked = entries;
  // Leaves rA in place and drops rB, the first id of the list. The reader has to answer with
  // nothing here and not move on to slide one, which it could still reach.
  unlinked[2].content = Relationships({{"rA", kSlideType, "slides/slide1.xml"}});
  EXPECT_EQ(HeadingOf(ZipBytes(unlinked)), "") << "the first slide's relationship is missing";
}

TEST(PackageHeadingTest, AnOpenDocumentPackageReadsItsStylesThenItsContent) {
  // Starts with a space because it is appended directly to an element name.
  const std::string ns =
      " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";
  // The title is found across two parts: content.xml uses the style Cover, and only styles.xml
  // tells that Cover descends from Title. Without that link the heading would be the first
  // paragraph, "Plain".
  EXPECT_EQ(HeadingOf(ZipBytes({
                {"mimetype", "application/vnd.oasis.opendocument.text-template", true},
                {"styles.xml", "<office:document-styles" + ns +
                                   "><office:styles><style:style style:name=\"Cover\" style:family=\"paragraph\" "
                                   "style:parent-style-name=\"Title\"/></office:styles></office:document-styles>"},
                {"content.xml", "<office:document-content" + ns +
                                    "><office:body><office:text><text:p>Plain</text:p><text:p "
                                    "text:style-name=\"Cover\">Template title</text:p></office:text></office:body>"
                                    "</office:document-content>"},
            })),
            "Template title");
}

TEST(PackageHeadingTest, ADamagedPartEndsWhereItBreaksAndOnlyTheDirectoryRaises) {
  // Letters that deflate cannot shrink much, so damage well into the entry lands past the first
  // pieces it inflates to and before the last paragraph.
  std::string filler;
  // A fixed generator, so each run damages the same bytes. Both counters are unsigned, so the
  // multiplication wraps without undefined behaviour. Evenly spread over 26 letters, a letter
  // needs about 4.7 bits, so 200000 of them deflate to roughly 117000 bytes, enough for the
  // damaged range below to lie inside the entry.
  for (std::uint32_t i = 0, x = 1; i < 200000; ++i, x = x * 1103515245u + 12345u) filler += char('a' + (x >> 16) % 26);
  const std::string body = WordDocument(WordParagraph("First") + WordParagraph(filler) + WordParagraph("Late", "T1"));
  std::string zip = ZipBytes({{"word/document.xml", body}, {"word/styles.xml", WordStyles("T1")}});
  // Reads a little-endian 16-bit field: bytes 0x34 0x12 give 0x1234. The cast to uint8_t comes
  // first because a signed char of 0x80 or more would otherwise widen to a huge value.
  const auto u16 = [&](std::size_t at) {
    return std::size_t(std::uint8_t(zip[at])) | std::size_t(std::uint8_t(zip[at + 1])) << 8;
  };
  // The fixed header has 30 bytes, with the name length at 26 and the extra field's length at 28.
  // The name "word/document.xml" has 17 characters, so without an extra field the data starts at
  // 47. The offsets hold only for the entry at the very start of the zip.
  const std::size_t data = 30 + u16(26) + u16(28);  // after the first local header ([APPNOTE] 4.3.7)
  // Overwrites in place, so the file keeps its length and the central directory behind the entries
  // stays readable; only inflating this entry fails.
  for (std::size_t i = data + 100000; i < data + 105000; ++i) zip[i] = static_cast<char>(0xFF);
  EXPECT_EQ(HeadingOf(zip), "First") << "what was complete before the damage counts, nothing after it";
  // Begins with a local header's signature but has no central directory, so there is no list of
  // entries to read from.
  EXPECT_THROW(HeadingOf("PK\x03\x04 not a zip"), EStorageError);
}

TEST(PackageHeadingTest, OnlyTheFirstMebibyteOfAnEntryIsInflated) {
  // The blank paragraph in the middle moves the styled one towards the bound without offering a
  // heading of its own.
  const auto filled = [](std::size_t fillerBytes) {
    return ZipBytes(
        {{"word/document.xml", WordDocument(WordParagraph("Plain") + WordParagraph(std::string(fillerBytes, ' ')) +
                                            WordParagraph("Styled", "T1"))},
         {"word/styles.xml", WordStyles("T1")}});
  };
  // The 1000 bytes left over hold the markup and the short paragraphs around the filler, so the
  // styled paragraph still ends inside the bound.
  EXPECT_EQ(HeadingOf(filled(kMaxHeadingPartBytes - 1000)), "Styled");
  // The filler alone now uses up the bound. Reading stops without an error and the heading comes
  // from what was complete by then.
  EXPECT_EQ(HeadingOf(filled(kMaxHeadingPartBytes)), "Plain") << "the title's paragraph ends past the bound";
}

TEST(PackageHeadingTest, AFlatFileIsReadAsItsOnlyPart) {
  const std::string flat =
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text><text:p>Flat heading"
      "</text:p></office:text></office:body></office:document>";
  // The flat reader takes the source by reference, so it can live on the stack, unlike the shared
  // source that the zip reader takes.
  MemoryByteSource source(std::vector<std::uint8_t>(flat.begin(), flat.end()));
  EXPECT_EQ(ReadFlatOdfHeading(source), "Flat heading");
  MemoryByteSource other(std::vector<std::uint8_t>{'<', 'h', 't', 'm', 'l', '/', '>'});
  // The bytes spell <html/>, which is well-formed XML; it is the foreign root element that leaves
  // it without a heading.
  EXPECT_EQ(ReadFlatOdfHeading(other), "");

  // Only its first MiB is read: a title past it does not count.
  const auto filled = [](std::size_t fillerBytes) {
    // No styles are declared here: the paragraph names Title directly, and that is enough to make
    // it the title.
    const std::string xml =
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text><text:p>Plain"
        "</text:p><text:p>" +
        std::string(fillerBytes, ' ') +
        "</text:p><text:p text:style-name=\"Title\">Styled</text:p></office:text></office:body></office:document>";
    MemoryByteSource file(std::vector<std::uint8_t>(xml.begin(), xml.end()));
    return ReadFlatOdfHeading(file);
  };
  EXPECT_EQ(filled(kMaxHeadingPartBytes - 1000), "Styled");
  EXPECT_EQ(filled(kMaxHeadingPartBytes), "Plain");
}

}  // namespace
}  // namespace quorvane
