// The heading of a WordprocessingML main part: the title-styled paragraph, the first paragraph,
// what is text and what is not, and the bounds.
#include "packages/word_heading.h"

#include <gtest/gtest.h>

#include <string>

#include "packages/heading_choice.h"
#include "packages/title_style_cache.h"

namespace quorvane {
namespace {

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// A strict case must pass this to both Document and Styles, since each of them falls back to the
// other namespace by default.
constexpr const char* kStrictW = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// The XML declaration at the front is 21 characters long, and the broken-XML test inserts a
// document type at exactly that offset, so the two must change together. The mc prefix is bound
// here for the text box case.
std::string Document(const std::string& body, const char* ns = kW) {
  return std::string("<?xml version=\"1.0\"?><w:document xmlns:w=\"") + ns +
         "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>" + body +
         "</w:body></w:document>";
}

std::string Styles(const std::string& styles, const char* ns = kW) {
  return std::string("<w:styles xmlns:w=\"") + ns + "\">" + styles + "</w:styles>";
}

// The id is what a paragraph refers to, and the name is what makes the style a title. They are
// separate arguments so that cases can set them against each other.
std::string Style(const std::string& id, const std::string& name) {
  return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name + "\"/></w:style>";
}

// Without a style the paragraph gets no w:pPr at all. The xml:space attribute marks blanks as
// significant, which matters to the cases whose text is only spaces. The text is inserted
// unescaped.
std::string Paragraph(const std::string& text, const std::string& style = "") {
  const std::string properties = style.empty() ? "" : "<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>";
  return "<w:p>" + properties + "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// The heading 1 style is there to be passed over: only the id of the style named Title should come
// out of this part.
const std::string kTitleStyles = Styles(Style("Title", "Title") + Style("Heading1", "heading 1"));

// Runs the two steps in their order: the styles part yields the ids of title styles, then the
// document is searched with them. An empty stylesXml yields no ids, so the first line wins. No
// value means the part is no Word document; an empty string means one without a usable line.
std::optional<std::string> Heading(const std::string& documentXml, const std::string& stylesXml = kTitleStyles) {
  return WordDocumentHeading(PartOfBytes(documentXml), TitleStyleIds(PartOfBytes(stylesXml)));
}

TEST(WordHeadingTest, TitleStyledParagraphElseTheFirstNonEmptyOne) {
  // Ordinary text comes first, so a case that expects a title further on shows that the search
  // goes past the first line, and "Early notes" shows the fallback.
  const std::string plain = Paragraph("Early notes") + "<w:p/>" + Paragraph("Prepared by Ada");
  struct Case {
    const char* what;
    std::string document;
    std::string styles;
    std::string expected;
  } cases[] = {
      {"the title after plain paragraphs", Document(plain + Paragraph("The Title", "Title") + Paragraph("Body")),
       kTitleStyles, "The Title"},
      {"a style named title in any case, whatever its id", Document(plain + Paragraph("Localized", "Titel")),
       Styles(Style("Titel", "title")), "Localized"},
      {"an id \"Title\" whose name is another", Document(plain + Paragraph("Not it", "Title")),
       Styles(Style("Title", "Subtitle")), "Early notes"},
      {"a heading 1 does not win over the first line",
       Document("<w:p/>" + Paragraph("  ") + Paragraph("First line") + Paragraph("Introduction", "Heading1")),
       kTitleStyles, "First line"},
      {"no styles part: the first line", Document(plain + Paragraph("The Title", "Title")), "", "Early notes"},
      {"the first title of two", Document(Paragraph("One", "Title") + Paragraph("Two", "Title")), kTitleStyles, "One"},
      {"an empty title does not count",
       Document(Paragraph("Plain") + Paragraph(" ", "Title") + Paragraph("Real", "Title")), kTitleStyles, "Real"},
      {"a title in a table cell",
       Document(Paragraph("Form 7") + "<w:tbl><w:tr><w:tc>" + Paragraph("Ref. 118") + "</w:tc><w:tc>" +
                Paragraph("In a cell", "Title") + "</w:tc></w:tr></w:tbl>"),
       kTitleStyles, "In a cell"},
      {"the strict namespace", Document(Paragraph("Strict", "Title"), kStrictW),
       Styles(Style("Title", "Title"), kStrictW), "Strict"},
      {"no paragraph with text", Document("<w:p/><w:sectPr/>"), kTitleStyles, ""},
      {"a section label styled as the title: the next title",
       Document(Paragraph("Table of Contents", "Title") + Paragraph("Plain") + Paragraph("Real", "Title")),
       kTitleStyles, "Real"},
      {"labels and garbled lines: the next line",
       Document(Paragraph("Prepared by:") + Paragraph("465\"798;:=?4A@CBEDGF") + Paragraph("2.1 Summary") +
                Paragraph("Survey of Lakes")),
       kTitleStyles, "Survey of Lakes"},
  };
  // Each case brings its own styles part, so the default argument of Heading is not used here.
  for (const Case& c : cases) EXPECT_EQ(Heading(c.document, c.styles), c.expected) << c.what;
}

TEST(WordHeadingTest, RunsBreaksFieldsAndWhatIsNoText) {
  struct Case {
    const char* what;
    std::string paragraphContent;
    std::string expected;
  } cases[] = {
      {"runs join without a space", "<w:r><w:t>Quar</w:t></w:r><w:r><w:t>terly</w:t></w:r>", "Quarterly"},
      {"tab, break and carriage return are spaces",
       "<w:r><w:t>one</w:t><w:tab/><w:t>two</w:t><w:br/><w:t>six</w:t><w:cr/><w:t>ten</w:t></w:r>", "one two six ten"},
      {"a tab stop of the paragraph's properties is none",
       "<w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr><w:r><w:t>abc</w:t></w:r>", "abc"},
      {"deleted text is not text",
       "<w:del><w:r><w:delText>Old </w:delText></w:r></w:del><w:ins><w:r><w:t>New</w:t></w:r></w:ins>", "New"},
      {"moved-away text is not text", "<w:moveFrom><w:r><w:t>Gone</w:t></w:r></w:moveFrom><w:r><w:t>Here</w:t></w:r>",
       "Here"},
      {"a field keeps its result and drops its instruction",
       "<w:r><w:t>Page </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE "
       "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>3</w:t></w:r><w:r><w:fldChar "
       "w:fldCharType=\"end\"/></w:r>",
       "Page 3"},
      {"a simple field's result", "<w:fldSimple w:instr=\" TITLE \"><w:r><w:t>Result</w:t></w:r></w:fldSimple>",
       "Result"},
      {"ruby text and its base, and the run after them",
       "<w:r><w:ruby><w:rt><w:r><w:t>T\xC5\x8Dky\xC5\x8D</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>\xE6\x9D\xB1\xE4\xBA"
       "\xAC</w:t></w:r></w:rubyBase></w:ruby><w:t> Report</w:t></w:r>",
       "T\xC5\x8Dky\xC5\x8D\xE6\x9D\xB1\xE4\xBA\xAC Report"},
      {"a hyperlink's text", "<w:hyperlink r:id=\"x\" xmlns:r=\"urn:r\"><w:r><w:t>Link</w:t></w:r></w:hyperlink>",
       "Link"},
      {"a text box inside the paragraph is not its text, nor a paragraph of the body",
       "<w:r><w:t>Outer</w:t></w:r><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><w:txbxContent>" +
           Paragraph("Boxed") + "</w:txbxContent></w:drawing></mc:Choice><mc:Fallback><w:pict><w:txbxContent>" +
           Paragraph("Fallback") + "</w:txbxContent></w:pict></mc:Fallback></mc:AlternateContent></w:r>",
       "Outer"},
      {"soft hyphens and runs of spaces",
       "<w:r><w:t xml:space=\"preserve\">  Ober\xC2\xAD\x62\x65rg   Studie  </w:t></w:r>", "Oberberg Studie"},
  };
  // The content is wrapped in a paragraph without a style, so the expected text is reached as the
  // first line and not as a title. In the text box case the inner paragraphs end before the outer
  // one, so counting them as body paragraphs could bring up "Boxed" first.
  for (const Case& c : cases) {
    EXPECT_EQ(Heading(Document("<w:p>" + c.paragraphContent + "</w:p>")), c.expected) << c.what;
  }
}

TEST(WordHeadingTest, ALongHeadingIsCutAfterAWholeWord) {
  std::string words;
  // The remainder keeps the number to one digit, so the text is 30 * 6 = 180 characters long, with
  // a space at the end.
  for (int i = 0; i < 30; ++i) words += "word" + std::to_string(i % 10) + " ";  // 6 characters each
  // The optional is dereferenced unchecked, which relies on Document giving a root that the reader
  // accepts.
  const std::string heading = *Heading(Document(Paragraph(words, "Title")));
  // Twenty words take 20 * 6 = 120 characters and lose the last space, which leaves 119. A
  // twenty-first word would bring it to 125.
  EXPECT_EQ(heading.size(), 119u) << "twenty words of six characters, the last space trimmed";
  // The twentieth word has i = 19, and 19 % 10 is 9, so the cut falls after a whole word.
  EXPECT_TRUE(heading.ends_with("word9"));
}

TEST(WordHeadingTest, OnlyTheFirst200NonEmptyParagraphsAreLookedAt) {
  std::string before;
  // The loop writes one paragraph with text less than the bound, each after an empty one. The
  // empty ones must not use up the bound, or the title that follows would be out of reach.
  for (std::size_t i = 0; i < kMaxHeadingParagraphs - 1; ++i)
    before += "<w:p/>" + Paragraph("line " + std::to_string(i));
  // The title is the last paragraph within the bound, and it still wins over every line before it.
  EXPECT_EQ(Heading(Document(before + Paragraph("Last looked at", "Title"))), "Last looked at");
  EXPECT_EQ(Heading(Document(before + Paragraph("one more") + Paragraph("Too late", "Title"))), "line 0");
}

TEST(WordHeadingTest, OnlyTheFirstMebibyteOfThePartIsRead) {
  // Blank paragraphs fill the part without being paragraphs with text.
  const auto filled = [](std::size_t fillerBytes) {
    // The filler sits between the plain line and the title, so its size alone decides whether the
    // title lies within the bytes that are read.
    return Document(Paragraph("Plain") + Paragraph(std::string(fillerBytes, ' ')) + Paragraph("Title text", "Title"));
  };
  // The 1000 bytes leave room for the markup and the two short paragraphs, so the whole part fits.
  EXPECT_EQ(Heading(filled(kMaxHeadingPartBytes - 1000)), "Title text");
  // The filler alone is as long as the bound, so the title begins after it whatever the markup
  // takes up.
  EXPECT_EQ(Heading(filled(kMaxHeadingPartBytes)), "Plain") << "the title's paragraph ends past the bound";
}

TEST(WordHeadingTest, AParagraphCutByBrokenXmlDoesNotCount) {
  // The undeclared entity comes after the title's text but before </w:p>. The text has been seen
  // in full, yet the paragraph never ends, so it must not win.
  const std::string broken = Document(Paragraph("Complete") +
                                      "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r>"
                                      "<w:t>Cut</w:t></w:r>&bogus;</w:p>");
  EXPECT_EQ(Heading(broken), "Complete");
  // The same rule for a part that simply stops: the cut leaves "Title" of "Title text" and no end
  // tags. The search finds the text and not the style id, which has no " text" after it.
  const std::string cut = Document(Paragraph("First") + Paragraph("Title text", "Title"));
  EXPECT_EQ(Heading(cut.substr(0, cut.find("Title text") + 5)), "First");
  // Offset 21 is the end of the XML declaration, the earliest place where a document type may
  // stand.
  EXPECT_EQ(Heading(Document(Paragraph("Ok")).insert(21, "<!DOCTYPE w:document [<!ENTITY e \"x\">]>")), std::nullopt)
      << "a document type declaration ends the read before the root";
}

// Parts of the same size that differ in one byte are two parts: the cache compares them whole.
TEST(WordHeadingTest, TheStylesOfOnePartAreKeptForTheSameBytesOnly) {
  // Title and Other both have five letters, so exchanging them keeps the size of the part and
  // changes which id is the title.
  const std::string titled = Styles(Style("A1", "Title") + Style("B1", "Other"));
  const std::string swapped = Styles(Style("A1", "Other") + Style("B1", "Title"));
  // With different sizes the checks below would no longer show that the bytes themselves are
  // compared, so the test stops here.
  ASSERT_EQ(titled.size(), swapped.size());
  // The second round asks for each part again after the other one was read, so an answer kept for
  // the wrong bytes would show up as the other id.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(CachedTitleStyleIds(titled), (std::set<std::string>{"A1"}));
    EXPECT_EQ(CachedTitleStyleIds(swapped), (std::set<std::string>{"B1"}));
  }
  // The padding is an XML comment, so the part grows past the cache's limit while its one style
  // stays the same.
  std::string large = Styles(Style("Big", "Title") + "<!--" + std::string(kMaxCachedStylesBytes, 'x') + "-->");
  EXPECT_EQ(CachedTitleStyleIds(large), (std::set<std::string>{"Big"})) << "too large to keep, read all the same";
  // The whole name must match, in any case: TITLE is a title, while "Title 2" only begins like
  // one.
  EXPECT_EQ(TitleStyleIds(PartOfBytes(Styles(Style("T", "TITLE") + Style("U", "Title 2")))),
            (std::set<std::string>{"T"}));
}

TEST(WordHeadingTest, OtherRootsAreNoWordDocument) {
  EXPECT_EQ(Heading("<p:presentation xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"/>"),
            std::nullopt);
  // The element names and even the prefix are right; only the namespace behind the prefix differs,
  // and that is enough to refuse the part.
  EXPECT_EQ(Heading("<w:document xmlns:w=\"urn:other\"><w:body>" + Paragraph("x") + "</w:body></w:document>"),
            std::nullopt);
  EXPECT_EQ(Heading("not XML"), std::nullopt);
}

}  // namespace
}  // namespace quorvane
