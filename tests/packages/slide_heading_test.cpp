// The heading of a PresentationML slide, and the first slide of the presentation part.
#include "packages/slide_heading.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// Both namespaces are bound on the root, so the fragments built by Shape and Text can use the p
// and a prefixes without declaring them. The shapes go in as raw XML, in the order given, and that
// order decides most cases below.
std::string Slide(const std::string& shapes) {
  return "<p:sld xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><p:cSld><p:spTree>" +
         shapes + "</p:spTree></p:cSld></p:sld>";
}

// A shape with a placeholder of `type` ("" for none, "-" for a placeholder without a type) and
// the paragraphs given (each one's runs already as XML).
std::string Shape(const std::string& type, const std::string& paragraphs) {
  // The type goes into the attribute unescaped, so it must hold no quote, & or <.
  const std::string placeholder = type.empty() ? "" : type == "-" ? "<p:ph/>" : "<p:ph type=\"" + type + "\"/>";
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"\"/><p:cNvSpPr/><p:nvPr>" + placeholder +
         "</p:nvPr></p:nvSpPr><p:txBody><a:bodyPr/>" + paragraphs + "</p:txBody></p:sp>";
}

// One call makes one paragraph of one run. Two calls side by side make two paragraphs, which the
// heading joins with a space. The text is not escaped, so & and < must come in as entities.
std::string Text(const std::string& text) { return "<a:p><a:r><a:t>" + text + "</a:t></a:r></a:p>"; }

std::string Heading(const std::string& slide) { return SlideHeading(PartOfBytes(slide)); }

// Each case puts a competing shape next to the expected one, so a reader that simply took the
// first or the last shape would fail some of them.
TEST(SlideHeadingTest, TitlePlaceholderElseTheFirstShapeWithText) {
  struct Case {
    const char* what;
    std::string shapes;
    std::string expected;
  } cases[] = {
      {"the title after a text box", Shape("", Text("Confidential")) + Shape("title", Text("Quarterly")), "Quarterly"},
      {"a centred title", Shape("body", Text("Body")) + Shape("ctrTitle", Text("Centred")), "Centred"},
      {"an empty title does not count",
       Shape("title", "<a:p><a:endParaRPr/></a:p>") + Shape("subTitle", Text("Subtitle")), "Subtitle"},
      {"no title: the first shape that holds text",
       Shape("", "<a:p/>") + Shape("-", Text("Object")) + Shape("", Text("Later")), "Object"},
      {"a shape in a group", "<p:grpSp><p:nvGrpSpPr/>" + Shape("title", Text("Grouped")) + "</p:grpSp>", "Grouped"},
      {"paragraphs and line breaks are spaces, runs are not",
       Shape("title",
             "<a:p><a:r><a:t>Quartals</a:t></a:r><a:r><a:t>zahlen</a:t></a:r><a:br/><a:r><a:t>f\xC3\xBCr"
             "</a:t></a:r></a:p>" +
                 Text("\xC3\x98rsted")),
       "Quartalszahlen f\xC3\xBCr \xC3\x98rsted"},
      {"a field's text", Shape("title", "<a:p><a:fld id=\"{1}\" type=\"slidenum\"><a:t>Slide 7</a:t></a:fld></a:p>"),
       "Slide 7"},
      {"a title's repeat for old readers (mc:Fallback) is not read",
       "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><mc:Choice "
       "Requires=\"x\">" +
           Shape("", Text("Choice")) + "</mc:Choice><mc:Fallback>" + Shape("title", Text("Fallback")) +
           "</mc:Fallback></mc:AlternateContent>",
       "Choice"},
      {"no text at all", Shape("title", "<a:p/>"), ""},
      {"a section label as the title: the next shape that holds text",
       Shape("title", Text("Agenda")) + Shape("", Text("\xEF\x80\xA7\xEF\x80\xA8")) +
           Shape("body", Text("Budget Talks")),
       "Budget Talks"},  // the second holds only private-use characters (a symbol font's)
  };
  // EXPECT_EQ goes on after a mismatch, so one run reports every failing case, each named by its
  // text.
  for (const Case& c : cases) EXPECT_EQ(Heading(Slide(c.shapes)), c.expected) << c.what;
  // A root other than p:sld gives an empty heading here.
  EXPECT_EQ(Heading("<p:sldLayout xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"/>"), "");
}

TEST(SlideHeadingTest, TheFirstSlideIsTheFirstOfTheSlideList) {
  // The caller passes the whole p:sldIdLst element, so "" makes a presentation without any list.
  // The master's entry stands first with an r:id of its own: a reader that took the first r:id of
  // the part would answer rIdMaster.
  const auto presentation = [](const std::string& list) {
    return "<p:presentation xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><p:sldMasterIdLst>"
           "<p:sldMasterId id=\"1\" r:id=\"rIdMaster\"/></p:sldMasterIdLst>" +
           list + "</p:presentation>";
  };
  const auto first = [](const std::string& xml) { return FirstSlideRelationshipId(PartOfBytes(xml)); };
  // Document order decides, not the number in id: 257 stands before 256, so the answer is rId9.
  EXPECT_EQ(first(presentation("<p:sldIdLst><p:sldId id=\"257\" r:id=\"rId9\"/><p:sldId id=\"256\" "
                               "r:id=\"rId2\"/></p:sldIdLst>")),
            "rId9");
  // An empty list and a missing list both give an empty id: the part is a presentation, but it
  // names no slide.
  EXPECT_EQ(first(presentation("<p:sldIdLst/>")), "");
  EXPECT_EQ(first(presentation("")), "");
  // Both prefixes are bound to the strict namespaces here, so the element and its r:id attribute
  // must each be matched under the second URI too.
  EXPECT_EQ(first("<p:presentation xmlns:p=\"http://purl.oclc.org/ooxml/presentationml/main\" "
                  "xmlns:r=\"http://purl.oclc.org/ooxml/officeDocument/relationships\"><p:sldIdLst><p:sldId "
                  "r:id=\"strict\"/></p:sldIdLst></p:presentation>"),
            "strict");
  // Another root gives no value at all, which keeps "not a presentation" apart from the empty id
  // of a presentation without slides.
  EXPECT_EQ(first("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"),
            std::nullopt);
}

}  // namespace
}  // namespace quorvane
