// The XML properties parts: which element fills which field, matching by namespace, the first of
// repeated elements, broken XML, and the safety rules (no DTD, no entities).
#include <gtest/gtest.h>

#include <string>

#include "packages/odf_properties.h"
#include "packages/ooxml_properties.h"
#include "packages/package_limits.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using test::AppPart;
using test::CorePart;
using test::OdfMetaPart;
using test::WithDoctype;

// The span only points into the string, so the string must outlive its use. A temporary lasts
// until the end of the full expression, which covers a call that reads it at once.
std::span<const char> Bytes(const std::string& text) { return {text.data(), text.size()}; }

// Each call starts from fresh properties, so a field that the part does not fill keeps its default
// and nothing carries over from an earlier read.
TPackageProperties Core(const std::string& xml) {
  TPackageProperties properties;
  ReadCoreProperties(Bytes(xml), properties);
  return properties;
}

TPackageProperties App(const std::string& xml) {
  TPackageProperties properties;
  ReadAppProperties(Bytes(xml), properties);
  return properties;
}

// The result of ReadOdfMeta is dropped here; the last test calls the reader directly to check it.
TPackageProperties Meta(const std::string& xml) {
  TPackageProperties properties;
  ReadOdfMeta(Bytes(xml), properties);
  return properties;
}

// A failed encoding is reported by EXPECT_TRUE and the caller goes on with whatever is in value.
// ASSERT_TRUE would not compile here, since it needs a function that returns void.
TDateTime Local(int year, int month, int day, int hour, int minute, int second) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

TEST(CorePropertiesTest, FillsEveryCoreFieldFromItsElement) {
  // The stamps in the XML end in Z while Local encodes bare clock fields. With UTC as the time
  // zone both name the same moment whatever the machine's own zone is, so this must stand before
  // the part is read.
  test::ScopedTimeZone zone("UTC");
  const TPackageProperties p =
      Core(CorePart("<dc:title>Quarterly Report</dc:title><dc:subject>Finance</dc:subject><dc:creator>Ada</dc:creator>"
                    "<cp:keywords>budget; 2004</cp:keywords><dc:description>Line one\nLine two</dc:description>"
                    "<cp:lastModifiedBy>Charles</cp:lastModifiedBy><cp:revision>7</cp:revision>"
                    "<cp:lastPrinted>2004-03-06T08:30:00Z</cp:lastPrinted>"
                    "<dcterms:created xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                    "xsi:type=\"dcterms:W3CDTF\">2004-03-05T14:07:33Z</dcterms:created>"
                    "<dcterms:modified>2004-03-06T09:00:00Z</dcterms:modified><cp:category>Reports</cp:category>"
                    "<dc:language>en-US</dc:language><cp:contentStatus>Final</cp:contentStatus>"));
  EXPECT_EQ(p.Title, "Quarterly Report");
  EXPECT_EQ(p.Subject, "Finance");
  EXPECT_EQ(p.Author, "Ada");
  EXPECT_EQ(p.Keywords, "budget; 2004");
  // The line break inside the element survives as it is; comments are not folded into one line.
  EXPECT_EQ(p.Comments, "Line one\nLine two");
  EXPECT_EQ(p.LastAuthor, "Charles");
  // The revision is kept as text, not as a number.
  EXPECT_EQ(p.RevNumber, "7");
  EXPECT_EQ(p.Category, "Reports");
  EXPECT_DOUBLE_EQ(p.LastPrinted, Local(2004, 3, 6, 8, 30, 0));
  EXPECT_DOUBLE_EQ(p.Created, Local(2004, 3, 5, 14, 7, 33));
  EXPECT_DOUBLE_EQ(p.LastSaved, Local(2004, 3, 6, 9, 0, 0));
  EXPECT_EQ(p.Template, "") << "the template is an app property";
}

// An xmlns on an element replaces the outer binding for that element and its children. This puts
// title into the Dublin Core namespace in the first part, and takes dc:title out of it in the
// last.
TEST(CorePropertiesTest, MatchesByNamespaceNeverByPrefix) {
  // A default namespace and no prefixes, as some producers write it.
  EXPECT_EQ(Core("<coreProperties xmlns=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\">"
                 "<title xmlns=\"http://purl.org/dc/elements/1.1/\">Plain</title>"
                 "<keywords>k</keywords></coreProperties>")
                .Title,
            "Plain");
  // Other prefixes for the same namespaces.
  EXPECT_EQ(Core("<x:coreProperties xmlns:x=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
                 " xmlns:d=\"http://purl.org/dc/elements/1.1/\"><d:creator>Odd Prefix</d:creator></x:coreProperties>")
                .Author,
            "Odd Prefix");
  // The usual prefix bound to another namespace is not the property.
  EXPECT_EQ(Core(CorePart("<dc:title xmlns:dc=\"urn:not-dublin-core\">Wrong</dc:title>")).Title, "");
}

TEST(CorePropertiesTest, TakesWholeTextContentDecodedAndTheFirstOfRepeatedElements) {
  const TPackageProperties p =
      Core(CorePart("<dc:title>A &amp; B &lt;&#233;&#x65E5;&gt; <![CDATA[<raw>]]></dc:title><dc:title>Second</dc:title>"
                    "<cp:keywords xml:lang=\"en\">one <cp:value xml:lang=\"de\">zwei</cp:value> three</cp:keywords>"
                    "<dc:subject>  spaced  </dc:subject>"
                    "<wrapper><dc:creator>Nested too deep</dc:creator></wrapper>"));
  // References are decoded to UTF-8: &#233; becomes C3 A9 and &#x65E5; becomes E6 97 A5. The CDATA
  // section is taken literally, so <raw> is text and not an element.
  EXPECT_EQ(p.Title, "A & B <\xC3\xA9\xE6\x97\xA5> <raw>");
  // The text of the nested cp:value is joined in document order. The spaces around "zwei" come
  // from the outer text, and none is added.
  EXPECT_EQ(p.Keywords, "one zwei three");
  EXPECT_EQ(p.Subject, "  spaced  ") << "texts are kept as stored";
  EXPECT_EQ(p.Author, "") << "only children of the root are properties";
}

TEST(CorePropertiesTest, KeepsWhatWasCompleteBeforeTheFirstXmlError) {
  // The subject has no end tag, so the read breaks inside it. The 400 characters must reach past
  // the end of the title, so a longer root tag in CorePart would call for a larger number.
  const TPackageProperties p = Core(CorePart("<dc:title>Kept</dc:title><dc:subject>Half").substr(0, 400));
  EXPECT_EQ(p.Title, "Kept");
  EXPECT_EQ(p.Subject, "") << "an element cut off is not taken";
  // An attribute value without quotes is a fatal XML error. The creator after it is lost, while
  // the title completed before it stays, as the next check shows.
  EXPECT_EQ(Core(CorePart("<dc:title>Kept</dc:title><bad attr=x/><dc:creator>Lost</dc:creator>")).Author, "");
  EXPECT_EQ(Core(CorePart("<dc:title>Kept</dc:title><bad attr=x/><dc:creator>Lost</dc:creator>")).Title, "Kept");
  // XML itself predefines only amp, lt, gt, quot and apos, so &nbsp; is an error without a
  // declaration. It strikes inside the title, which is therefore never complete.
  EXPECT_EQ(Core(CorePart("<dc:title>Undeclared &nbsp; entity</dc:title>")).Title, "");
}

// A document type declaration ends the read before anything is taken from it: no entity of any
// kind is expanded and nothing is fetched. Every part here is well-formed, with one XML declaration
// and a harmless DTD, so a reader that honoured the DTD would take the title or the plain subject.
TEST(CorePropertiesTest, HonoursNoDocumentTypeEntitiesOrExternalReferences) {
  // Each level repeats the one below ten times: lol has 3 characters, lol1 would have 30 and lol2
  // would have 300, so an expansion would be plain to see in the title.
  const std::string nested =
      "<!DOCTYPE cp:coreProperties [<!ENTITY lol \"lol\">"
      "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
      "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">]>";
  // The two cases with the title "T" use no entity, so there the empty result can only come from
  // the document type declaration itself.
  const struct {
    const char* what;
    std::string doctype;
    std::string title;
  } cases[] = {
      {"an internal entity", "<!DOCTYPE cp:coreProperties [<!ENTITY e \"expanded\">]>", "&e;"},
      {"nested entities", nested, "&lol2;"},
      {"a declaration alone", "<!DOCTYPE cp:coreProperties>", "T"},
      {"an external DTD", "<!DOCTYPE cp:coreProperties SYSTEM \"http://127.0.0.1:9/evil.dtd\">", "T"},
      {"an external entity", "<!DOCTYPE cp:coreProperties [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>",
       "&secret;"},
  };
  // This child refers to no entity, so it shows whether reading goes on after the declaration.
  const std::string children = "<dc:subject>plain</dc:subject>";
  // The same children without a document type must be read. Otherwise the empty fields below would
  // prove nothing, so the test stops if this fails.
  ASSERT_EQ(Core(CorePart("<dc:title>T</dc:title>" + children)).Subject, "plain");
  for (const auto& c : cases) {
    const TPackageProperties core =
        Core(WithDoctype(CorePart("<dc:title>" + c.title + "</dc:title>" + children), c.doctype));
    EXPECT_EQ(core.Title, "") << c.what;
    EXPECT_EQ(core.Subject, "") << c.what << ": nothing after a document type declaration is read";
  }
  // The OpenDocument reader has to keep the same rule. The document type names that part's own
  // root, so the part stays well-formed.
  const TPackageProperties meta = Meta(WithDoctype(OdfMetaPart("<dc:title>&e;</dc:title>" + children),
                                                   "<!DOCTYPE office:document-meta [<!ENTITY e \"expanded\">]>"));
  EXPECT_EQ(meta.Title, "");
  EXPECT_EQ(meta.Subject, "");
}

TEST(AppPropertiesTest, FillsTemplateTimeCountsManagerAndCompany) {
  const TPackageProperties p =
      App(AppPart("<Template>Normal.dotm</Template><TotalTime>90</TotalTime><Pages>3</Pages><Words>1234</Words>"
                  "<Characters>5678</Characters><Manager>Grace</Manager><Company>Engines &amp; Co</Company>"
                  "<Slides>9</Slides><TotalTime>5</TotalTime>"));
  EXPECT_EQ(p.Template, "Normal.dotm");
  // TotalTime occurs twice, as 90 and as 5, and the first one counts.
  EXPECT_EQ(p.EditTime, 90);
  EXPECT_EQ(p.PageCount, 3) << "Pages wins over Slides";
  EXPECT_EQ(p.WordCount, 1234);
  EXPECT_EQ(p.CharCount, 5678);
  EXPECT_EQ(p.Manager, "Grace");
  EXPECT_EQ(p.Company, "Engines & Co");
}

TEST(AppPropertiesTest, ReadsSlidesWithoutPagesAndTheStrictNamespace) {
  // Slides fills the page count when there is no Pages element. The Words text is no number, and
  // that does not keep Slides from being read.
  EXPECT_EQ(App(AppPart("<Slides>12</Slides><Words>x</Words>")).PageCount, 12);
  EXPECT_EQ(App(AppPart("<Pages>oops</Pages><Slides>12</Slides>")).PageCount, 0) << "Pages is there, if unreadable";
  // No prefixes are used, so the default namespace alone tells the reader that these are the
  // properties.
  const TPackageProperties strict =
      App("<Properties xmlns=\"http://purl.oclc.org/ooxml/officeDocument/extendedProperties\">"
          "<Company>Strict Ltd</Company><Pages>4</Pages></Properties>");
  EXPECT_EQ(strict.Company, "Strict Ltd");
  EXPECT_EQ(strict.PageCount, 4);
  // The same element names under a foreign namespace fill nothing.
  EXPECT_EQ(App("<Properties xmlns=\"urn:other\"><Company>No</Company></Properties>").Company, "");
}

TEST(PackageRelationshipsTest, NameTheFirstInternalPartOfEachType) {
  // Relationship a is external and d comes after b, so neither may take the place of b as the core
  // part.
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"a\" Type=\"http://example.com/metadata/core-properties\" Target=\"http://x/y\" "
      "TargetMode=\"External\"/>"
      "<Relationship Id=\"b\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
      "core-properties\" Target=\"/props/my%core.xml\"/>"
      "<Relationship Id=\"c\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/extendedProperties\" "
      "Target=\"docProps/app.xml\"/>"
      "<Relationship Id=\"d\" Type=\"x/metadata/core-properties\" Target=\"second.xml\"/></Relationships>";
  const TPropertiesParts parts = ReadPackageRelationships(Bytes(rels));
  // The leading slash of the target is dropped. "%co" is no percent escape, since o is not a hex
  // digit, and it stays as written.
  EXPECT_EQ(parts.core, "props/my%core.xml");
  EXPECT_EQ(parts.app, "docProps/app.xml") << "the strict type";
  // The core target has a leading slash and the app target has none, and both come out in the same
  // form.
  const TPropertiesParts transitional = ReadPackageRelationships(Bytes(test::PackageRelationships("/c.xml", "a.xml")));
  EXPECT_EQ(transitional.core, "c.xml");
  EXPECT_EQ(transitional.app, "a.xml");
  // The tag is never closed, so no relationship is read. Both names stay without a value, which is
  // different from an empty name.
  const TPropertiesParts none = ReadPackageRelationships(Bytes(std::string("<Relationships")));
  EXPECT_EQ(none.core, std::nullopt);
  EXPECT_EQ(none.app, std::nullopt);
}

TEST(OdfMetaTest, FillsEveryFieldFromOfficeMeta) {
  // Of the dates below only dc:date carries a Z. With UTC set, a stamp with a zone and one without
  // give the same local time.
  test::ScopedTimeZone zone("UTC");
  const TPackageProperties p = Meta(OdfMetaPart(
      "<dc:title>R\xC3\xA9sum\xC3\xA9</dc:title><dc:subject>S</dc:subject>"
      "<meta:initial-creator>Ada</meta:initial-creator><dc:creator>Charles</dc:creator>"
      "<meta:keyword>budget</meta:keyword><meta:keyword>2004</meta:keyword><meta:keyword/>"
      "<meta:keyword>\xC3\x9C</meta:keyword><dc:description>D</dc:description>"
      "<meta:template xlink:href=\"../templates/Business%20Letter.ott\" xlink:title=\"Letter\"/>"
      "<meta:editing-cycles>7</meta:editing-cycles><meta:editing-duration>PT1H30M15S</meta:editing-duration>"
      "<meta:print-date>2004-03-06T08:30:00</meta:print-date>"
      "<meta:creation-date>2004-03-05T14:07:33.25</meta:creation-date><dc:date>2004-03-06T09:00:00Z</dc:date>"
      "<meta:document-statistic meta:page-count=\"3\" meta:word-count=\"1234\" meta:character-count=\"5678\""
      " meta:table-count=\"1\"/>"));
  EXPECT_EQ(p.Title, "R\xC3\xA9sum\xC3\xA9");
  EXPECT_EQ(p.Subject, "S");
  // In OpenDocument the author comes from meta:initial-creator and dc:creator names the last
  // author, whereas in the core properties dc:creator is the author.
  EXPECT_EQ(p.Author, "Ada");
  EXPECT_EQ(p.LastAuthor, "Charles");
  // Repeated keywords are joined here, unlike other repeated elements. The empty one between 2004
  // and the last adds neither text nor a separator.
  EXPECT_EQ(p.Keywords, "budget, 2004, \xC3\x9C");
  EXPECT_EQ(p.Comments, "D");
  // The link has both a title and a file name, and the title wins.
  EXPECT_EQ(p.Template, "Letter");
  EXPECT_EQ(p.RevNumber, "7");
  // PT1H30M15S is 60 + 30 = 90 whole minutes; the 15 seconds are dropped.
  EXPECT_EQ(p.EditTime, 90);
  EXPECT_DOUBLE_EQ(p.LastPrinted, Local(2004, 3, 6, 8, 30, 0));
  // The fraction of a second is dropped: 33.25 is read as 33.
  EXPECT_DOUBLE_EQ(p.Created, Local(2004, 3, 5, 14, 7, 33));
  EXPECT_DOUBLE_EQ(p.LastSaved, Local(2004, 3, 6, 9, 0, 0));
  // The three counts are attributes of one element. Its table count has no field to go to.
  EXPECT_EQ(p.PageCount, 3);
  EXPECT_EQ(p.WordCount, 1234);
  EXPECT_EQ(p.CharCount, 5678);
  // The joined string is empty only if all three fields are, so one check covers them.
  EXPECT_EQ(p.Category + p.Manager + p.Company, "") << "OpenDocument has no such fields";
}

TEST(OdfMetaTest, NamesTheTemplateAfterItsLinkWithoutATitle) {
  // The name is what follows the last slash of the link, with percent escapes decoded, and "dir/"
  // leaves nothing. The escape %zz is invalid and stays. The byte 95 is no UTF-8 character by
  // itself, nor is C3 before a dot, so each becomes U+FFFD. %00 stays as text, so no zero byte
  // gets into the name.
  const std::pair<const char*, const char*> cases[] = {
      {"xlink:href=\"../templates/Business%20Letter.ott\"", "Business Letter.ott"},
      {"xlink:href=\"Plain.ott\" xlink:title=\"\"", "Plain.ott"},
      {"xlink:href=\"file:///C:/T/bad%zz.ott\"", "bad%zz.ott"},
      {"xlink:href=\"dir/\"", ""},
      {"xlink:href=\"R%C3%A9sum%C3%A9.ott\"", "R\u00e9sum\u00e9.ott"},
      {"xlink:href=\"Business%95Letter%C3.ott\"", "Business\ufffdLetter\ufffd.ott"},
      {"xlink:href=\"a%00b.ott\"", "a%00b.ott"},
  };
  // The title is one-byte characters at twice the limit, so the cut can fall exactly on the limit
  // and the size can be checked for equality.
  const std::string longTitle(2 * kMaxPropertyTextBytes, 'T');
  EXPECT_EQ(Meta(OdfMetaPart("<meta:template xlink:title=\"" + longTitle + "\"/>")).Template.size(),
            kMaxPropertyTextBytes);
  for (const auto& [attributes, expected] : cases) {
    EXPECT_EQ(Meta(OdfMetaPart(std::string("<meta:template ") + attributes + "/>")).Template, expected) << attributes;
  }
}

TEST(OdfMetaTest, KeepsTheJoinedKeywordsWithinTheBoundOfOneText) {
  // Far more keywords than one text may hold, each with a two-byte character in it.
  std::string keywords;
  for (int i = 0; i < 8000; ++i) keywords += "<meta:keyword>K\u00e9yword " + std::to_string(i) + "</meta:keyword>";
  const std::string joined = Meta(OdfMetaPart(keywords)).Keywords;
  EXPECT_LE(joined.size(), kMaxPropertyTextBytes);
  // Another keyword with its separator needs at most 15 bytes, so a text that is 20 or more short
  // of the bound has stopped too early.
  EXPECT_GT(joined.size(), kMaxPropertyTextBytes - 20);
  // The keywords are kept from the front, in document order, and those that no longer fit are the
  // ones dropped.
  EXPECT_TRUE(joined.starts_with("K\u00e9yword 0, K\u00e9yword 1, ")) << joined.substr(0, 40);
  EXPECT_FALSE(joined.ends_with(", ")) << "no separator without a keyword after it";
  EXPECT_FALSE(joined.ends_with("\xC3")) << "no character cut in two";
}

TEST(OdfMetaTest, WantsOfficeMetaInsideDocumentMeta) {
  TPackageProperties p;
  // An office:meta without any children is enough for success; the result does not depend on a
  // field being filled.
  EXPECT_TRUE(ReadOdfMeta(Bytes(OdfMetaPart("")), p));
  // The office:meta inside is right and so is its namespace. Only the root differs, so the failure
  // must come from the root.
  const std::string wrongRoot =
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta><dc:title>No</dc:title></office:meta>"
      "</office:document-content>";
  EXPECT_FALSE(ReadOdfMeta(Bytes(wrongRoot), p));
  // The same object went through the successful read of an empty part before, so a title here
  // could only have come from the refused one.
  EXPECT_EQ(p.Title, "");
}

}  // namespace
}  // namespace quorvane
