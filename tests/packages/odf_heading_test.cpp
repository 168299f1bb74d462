// The heading of OpenDocument texts and presentations: styles by name and by parent, what is text,
// the first page, and the parts read in order.
#include "packages/odf_heading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/heading_choice.h"

namespace quorvane {
namespace {

// Each string begins with a space, so the whole can follow an element name directly. The fragments
// built below use these prefixes without declaring them and need a root that carries this text.
constexpr const char* kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

// An empty parent or display name leaves the attribute out instead of writing it empty. Values go
// in unescaped, so they must hold no quotes, ampersands or angle brackets.
std::string Style(const std::string& name, const std::string& parent = "", const std::string& displayName = "") {
  return "<style:style style:family=\"paragraph\" style:name=\"" + name + "\"" +
         (parent.empty() ? "" : " style:parent-style-name=\"" + parent + "\"") +
         (displayName.empty() ? "" : " style:display-name=\"" + displayName + "\"") + "/>";
}

// A flat file: common styles, automatic styles and the body's content of office:text.
std::string FlatText(const std::string& body, const std::string& styles = "", const std::string& automatic = "") {
  // The styles come before the body, so they are already known when a reader going forward meets
  // the paragraphs that use them.
  return std::string("<office:document") + kNamespaces + "><office:styles>" + styles +
         "</office:styles><office:automatic-styles>" + automatic +
         "</office:automatic-styles><office:body><office:text>" + body +
         "</office:text></office:body></office:document>";
}

// The content is raw markup, not escaped text, which lets the cases nest spaces, spans, notes and
// further paragraphs.
std::string P(const std::string& content, const std::string& style = "") {
  return "<text:p" + (style.empty() ? std::string() : " text:style-name=\"" + style + "\"") + ">" + content +
         "</text:p>";
}

// The order of the parts is the order of the feeds. The strings stay alive until OdfHeading
// returns, which matters if a feed only refers to their bytes.
std::string Heading(const std::vector<std::string>& parts) {
  std::vector<TPartFeed> feeds;
  for (const std::string& part : parts) feeds.push_back(PartOfBytes(part));
  return OdfHeading(feeds);
}

// The vector is spelled out so that the call reaches the overload above and not this one again. A
// single string in braces, as in Heading({content}), also comes here, with the same result.
std::string Heading(const std::string& flat) { return Heading(std::vector<std::string>{flat}); }

TEST(OdfHeadingTest, TitleByStyleOrParentElseTheFirstParagraph) {
  // These lines stand before the candidate in most cases, so a title that is missed shows up as
  // "Early notes".
  const std::string plain = P("Early notes") + P("") + P("Prepared by Ada");
  // A style counts by its own name, its display name in any of the cases used here, or its chain
  // of parents: Cover leads to Big and Big to Title. A and B lead only to each other, so the
  // search must stop and fall back to the first paragraph with text. A paragraph holding just
  // text:s has none.
  struct Case {
    const char* what;
    std::string document;
    std::string expected;
  } cases[] = {
      {"the style named Title", FlatText(plain + P("The Title", "Title") + P("Body")), "The Title"},
      {"a style named Title that no part defines", FlatText(plain + P("Undefined", "Title")), "Undefined"},
      {"an automatic style whose parent is Title",
       FlatText(plain + P("Centred", "P1"), Style("Title"), Style("P1", "Title")), "Centred"},
      {"a common style two parents below Title",
       FlatText(plain + P("Grandchild", "Cover"), Style("Title") + Style("Big", "Title") + Style("Cover", "Big")),
       "Grandchild"},
      {"a style whose display name is Title", FlatText(plain + P("Shown", "T_20_1"), Style("T_20_1", "", "title")),
       "Shown"},
      {"a loop of parents ends: the first paragraph",
       FlatText(plain + P("Looped", "A"), Style("A", "B") + Style("B", "A")), "Early notes"},
      {"a heading 1 does not win over the first line",
       FlatText(P("") + P("First line") +
                "<text:h text:outline-level=\"1\" text:style-name=\"Heading_20_1\">Introduction</text:h>"),
       "First line"},
      {"a text:h can be the title", FlatText(plain + "<text:h text:style-name=\"Title\">Chapter</text:h>"), "Chapter"},
      {"a title in a table cell and a list",
       FlatText(P("Form") + "<table:table><table:table-row><table:table-cell>" + P("Ref") +
                "</table:table-cell><table:table-cell><text:list><text:list-item>" + P("Cell title", "Title") +
                "</text:list-item></text:list></table:table-cell></table:table-row></table:table>"),
       "Cell title"},
      {"nothing with text", FlatText(P("") + P("<text:s/>")), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Heading(c.document), c.expected) << c.what;
}

// The content sits in a paragraph styled Title, so the result is exactly what is taken as its
// text. Runs of space shrink to one: a count of 3 gives a single space, and a count of 2147483647
// must not be expanded in memory. Spans add no space, so "Bud" and "get" join.
TEST(OdfHeadingTest, SpacesAndWhatIsNoText) {
  struct Case {
    const char* what;
    std::string content;
    std::string expected;
  } cases[] = {
      {"text:s, text:tab and text:line-break are spaces",
       "Minutes<text:s text:c=\"3\"/>of<text:tab/>the<text:line-break/>meeting", "Minutes of the meeting"},
      {"a huge space count costs one space", "one<text:s text:c=\"2147483647\"/>two", "one two"},
      {"spans and fields keep their text", "<text:span>Bud</text:span>get, page <text:page-number>4</text:page-number>",
       "Budget, page 4"},
      {"notes and annotations are no text",
       "Budget<text:note><text:note-citation>1</text:note-citation><text:note-body>" + P("Unaudited") +
           "</text:note-body></text:note><office:annotation><dc:creator>A</dc:creator>" + P("check") +
           "</office:annotation> 2004",
       "Budget 2004"},
      {"a frame's text box is no text of the paragraph",
       "Outer<draw:frame><draw:text-box>" + P("Boxed") + "</draw:text-box></draw:frame>", "Outer"},
  };
  for (const Case& c : cases) EXPECT_EQ(Heading(FlatText(P(c.content, "Title"))), c.expected) << c.what;

  // The deleted paragraph comes first and no style marks a title, so it would become the heading
  // if it were counted. The change mark inside the kept paragraph adds nothing to its text.
  const std::string changes = "<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion>" +
                              P("Deleted paragraph") + "</text:deletion></text:changed-region></text:tracked-changes>" +
                              P("<text:change text:change-id=\"c1\"/>Kept");
  EXPECT_EQ(Heading(FlatText(changes)), "Kept") << "tracked changes are no text";
  // The frame is a direct child of office:text here, not inside a paragraph as in the case above.
  EXPECT_EQ(
      Heading(FlatText("<draw:frame><draw:text-box>" + P("Page frame") + "</draw:text-box></draw:frame>" + P("After"))),
      "After")
      << "a shape anchored to the page is no paragraph of the text";
}

// No styles are written, because on a page the title is found by the presentation class of its
// frame.
std::string Presentation(const std::string& pages) {
  return std::string("<office:document-content") + kNamespaces + "><office:body><office:presentation>" + pages +
         "</office:presentation></office:body></office:document-content>";
}

// An empty class leaves the attribute out, which makes a plain text box. Empty paragraphs give a
// box without any text:p.
std::string Frame(const std::string& presentationClass, const std::string& paragraphs) {
  return "<draw:frame" +
         (presentationClass.empty() ? std::string() : " presentation:class=\"" + presentationClass + "\"") +
         "><draw:text-box>" + paragraphs + "</draw:text-box></draw:frame>";
}

// A title frame with text wins wherever it stands on the page; otherwise the first frame or shape
// with text is taken, in document order. Paragraphs within one frame are joined by a space, so
// "Willkommen" and "in Kyoto" become one heading.
TEST(OdfHeadingTest, TheFirstPagesTitleFrameElseItsFirstFrameWithText) {
  // An empty first page gives an empty heading, not the title of the second page. In the last case
  // neither the unreadable first frame nor the title "Agenda" is accepted, so the shape after them
  // supplies the heading.
  struct Case {
    const char* what;
    std::string pages;
    std::string expected;
  } cases[] = {
      {"the title after a text box",
       "<draw:page>" + Frame("", P("Confidential")) + Frame("title", P("Quartalszahlen<text:line-break/>2004")) +
           "</draw:page>",
       "Quartalszahlen 2004"},
      {"an empty title does not count",
       "<draw:page>" + Frame("title", P("")) + Frame("subtitle", P("Sub")) + "</draw:page>", "Sub"},
      {"no title: the first frame with text, its paragraphs as spaces",
       "<draw:page><draw:rect><text:p/></draw:rect>" + Frame("", P("Willkommen") + P("in Kyoto")) +
           Frame("", P("Agenda")) + "</draw:page>",
       "Willkommen in Kyoto"},
      {"a frame in a group", "<draw:page><draw:g>" + Frame("title", P("Grouped")) + "</draw:g></draw:page>", "Grouped"},
      {"the page's notes are not looked at",
       "<draw:page><presentation:notes>" + Frame("title", P("Note title")) + "</presentation:notes>" +
           Frame("", P("Slide text")) + "</draw:page>",
       "Slide text"},
      {"only the first page",
       "<draw:page>" + Frame("", "") + "</draw:page><draw:page>" + Frame("title", P("Second")) + "</draw:page>", ""},
      {"a custom shape holds its text itself, as a frame does",
       "<draw:page><draw:custom-shape><draw:enhanced-geometry/></draw:custom-shape><draw:custom-shape>" + P("Shaped") +
           P("title") + "</draw:custom-shape>" + Frame("", P("Framed")) + "</draw:page>",
       "Shaped title"},
      {"a section label as the title: the next frame that holds text",
       "<draw:page>" + Frame("", P("465\"798;:=?4A@C")) + Frame("title", P("Agenda")) + "<draw:custom-shape>" +
           P("After the agenda") + "</draw:custom-shape></draw:page>",
       "After the agenda"},
  };
  for (const Case& c : cases) EXPECT_EQ(Heading(Presentation(c.pages)), c.expected) << c.what;
}

TEST(OdfHeadingTest, SectionLabelsAndGarbledLinesArePassedOver) {
  // "Contents" is passed over although it has the title style, and the search goes on to the next
  // paragraph with that style. "1. Introduction" comes earlier but is plain, so it does not win.
  EXPECT_EQ(
      Heading(FlatText(P("Contents", "Title") + P("1. Introduction") + P("Field Guide", "Title"), Style("Title"))),
      "Field Guide");
  // Without a title style the same filter applies to the plain paragraphs: the label and the
  // garbled line are skipped, and the third is taken.
  EXPECT_EQ(Heading(FlatText(P("Inhaltsverzeichnis") + P("nl ,l") + P("Jahresbericht"))), "Jahresbericht");
  // When nothing but labels is left, the result is empty; a label is not used as a last resort.
  EXPECT_EQ(Heading(FlatText(P("Contents") + P("Index"))), "");
}

TEST(OdfHeadingTest, PartsAreReadInOrderAndOtherDocumentsHaveNone) {
  // This P1 has no parent, so a paragraph resolved through it would not be a title.
  const std::string styles = std::string("<office:document-styles") + kNamespaces + "><office:styles>" +
                             Style("Title") + Style("Cover", "Title") + "</office:styles><office:automatic-styles>" +
                             Style("P1") + "</office:automatic-styles></office:document-styles>";
  // The chain crosses the parts: P1 is defined here with the parent Cover, and Cover leads to
  // Title in the styles part.
  const std::string content = std::string("<office:document-content") + kNamespaces + "><office:automatic-styles>" +
                              Style("P1", "Cover") + "</office:automatic-styles><office:body><office:text>" +
                              P("Plain") + P("Cover title", "P1") +
                              "</office:text></office:body></office:document-content>";
  EXPECT_EQ(Heading({styles, content}), "Cover title") << "P1 of content.xml, not of the styles' own P1";
  // The chain now ends at Cover without reaching Title, so the first paragraph is the heading.
  EXPECT_EQ(Heading({content}), "Plain") << "without the styles part Cover is unknown";
  // A part that cannot be parsed does not stop the reading of the next one.
  EXPECT_EQ(Heading({"<broken", content}), "Plain") << "a broken styles part defines nothing";

  // The cell holds an ordinary text:p, so it is the kind of body that rules it out.
  const std::string spreadsheet = std::string("<office:document") + kNamespaces + "><office:body><office:spreadsheet>" +
                                  P("Cell") + "</office:spreadsheet></office:body></office:document>";
  EXPECT_EQ(Heading(spreadsheet), "");
  // The element names are spelled as usual, but office is bound to another namespace, so no
  // heading is found.
  EXPECT_EQ(Heading("<office:document xmlns:office=\"urn:other\"><office:body><office:text>" + P("x") +
                    "</office:text></office:body></office:document>"),
            "");
}

TEST(OdfHeadingTest, OnlyTheFirstMebibyteOfAPartIsRead) {
  // The filler is a paragraph of spaces, which has no text and cannot become the heading itself;
  // it only pushes the title further back.
  const auto filled = [](std::size_t fillerBytes) {
    return FlatText(P("Plain") + P(std::string(fillerBytes, ' ')) + P("Title text", "Title"));
  };
  // The 2000 bytes leave room for the root with its namespaces and the other paragraphs, so the
  // title still lies within the limit.
  EXPECT_EQ(Heading(filled(kMaxHeadingPartBytes - 2000)), "Title text");
  // The filler alone fills the limit, so the title lies beyond it. The cut leaves the XML
  // unfinished, yet the paragraph read before it still counts.
  EXPECT_EQ(Heading(filled(kMaxHeadingPartBytes)), "Plain");
}

}  // namespace
}  // namespace quorvane
