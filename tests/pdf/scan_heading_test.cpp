// The heading of scanned pages: the picture of page 1 within its bounds, text recognition within its
// deadline, and the heading rule over the recognised lines, on scans of LibreOffice pages in two
// languages (tests/data, see its README).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ocr/recognised_lines.h"
#include "pdf/page_one_plan.h"
#include "pdf/page_picture.h"
#include "pdf/pdf_heading.h"
#include "pdf/pdf_limits.h"
#include "pdf/scan_heading.h"
#include "tests/pdf/pdf_writer.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

constexpr int kDpi = 200;
// Turns on text recognition for pages without a text layer; with default options such a page has
// an empty heading.
const THeadingOptions kReadScans{true};

std::string DataFile(const char* name) { return test::SourceDir() + "/tests/data/" + name; }

// A line at 200 dpi: `top` and `rowHeight` in pixels, as wide as its text at half its height.
TRecognisedLine Line(const std::string& text, int top, double rowHeight, double confidence = 95) {
  // "Harbour Works" at top 300 and row height 80 has 13 bytes of 40 pixels each, so it spans 150
  // to 670 across and 300 to 404 down.
  TRecognisedLine line;
  line.left = 150;
  line.top = top;
  line.right = 150 + static_cast<int>(rowHeight / 2 * static_cast<double>(text.size()));
  line.bottom = top + static_cast<int>(rowHeight * 1.3);
  line.rowHeight = rowHeight;
  line.confidence = confidence;
  // The line feed must not show up in the heading: the expected texts have none, and joined lines
  // have a single space between them.
  line.text = text + "\n";
  return line;
}

// Six lines of running text, 28 pixels high and 45 apart, for a heading to stand out against.
std::vector<TRecognisedLine> Body(int top) {
  std::vector<TRecognisedLine> lines;
  for (int i = 0; i < 6; ++i)
    lines.push_back(Line("the harbour walls were measured at every station", top + 45 * i, 28));
  return lines;
}

// Keeps the parts in the order given; the cases below list them from the top of the page down.
std::vector<TRecognisedLine> Joined(std::vector<std::vector<TRecognisedLine>> parts) {
  std::vector<TRecognisedLine> lines;
  for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// Works on lines made by hand, so it runs without language data, outside the fixture below.
// Heights 80 and 86 differ by about 7 percent and join; 80 and 70 differ by 12.5 percent and do
// not. The stamp and "7 b" are 120 high and would win on height if they counted, and "Contents" at
// 80 is taller than the title at 76. Where only body text counts, one of its lines is the heading,
// not all six joined.
TEST(RecognisedHeading, TheRuleOverLinesOfEnoughConfidence) {
  struct Case {
    const char* rule;
    std::vector<TRecognisedLine> lines;
    std::string heading;
  } cases[] = {
      {"the tallest rows, two lines within a tenth of each other's height",
       Joined({{Line("Harbour Works", 300, 80), Line("of the North", 410, 86)}, Body(600)}),
       "Harbour Works of the North"},
      {"a row more than a tenth smaller does not join",
       Joined({{Line("Harbour Works", 300, 80), Line("of the North", 410, 70)}, Body(600)}), "Harbour Works"},
      {"a line below 60 of confidence does not count, one of 60 does",
       Joined({{Line("Stamp Received", 100, 120, 59.9), Line("Harbour Works", 300, 80, 60)}, Body(600)}),
       "Harbour Works"},
      {"a section label is passed over",
       Joined({{Line("Contents", 100, 80), Line("Harbour Works", 300, 76)}, Body(600)}), "Harbour Works"},
      {"lines of fewer than three letters do not count", Joined({{Line("7 b", 100, 120)}, Body(600)}),
       "the harbour walls were measured at every station"},
      {"nothing recognised", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RecognisedHeading(c.lines, kDpi), c.heading) << c.rule;
}

class ScannedPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without language data reports
    // these tests as skipped, not failed.
    if (RecognitionLanguages().empty()) GTEST_SKIP() << "no Tesseract language data is installed";
  }
};

TEST_F(ScannedPage, ScansOfTwoLanguagesGetTheirTitles) {
  const std::string english = DataFile("scan-letter-en.pdf");
  EXPECT_EQ(ReadPdfHeading(english), "") << "no text layer, and without the option nothing is recognised";
  EXPECT_EQ(ReadPdfHeading(english, kReadScans), "Harbour Works of the North Shore") << "\"Contents\" passed over";
  // Accents are what recognition in several languages at once gets wrong first, and which ones
  // depends on the languages installed.
  const std::string french = ReadPdfHeading(DataFile("scan-letter-fr.pdf"), kReadScans);
  // The pattern is matched byte by byte, and an accented letter is two bytes in UTF-8, so the
  // variants are alternatives in a group; a bracketed set would match only one of the bytes. The
  // whole heading has to match, so a leading "Sommaire" would fail.
  EXPECT_TRUE(std::regex_match(french, std::regex("Rapport sur les for(\u00EA|\u00E9|e)ts de la C(\u00F4|o)te")))
      << french << ": \"Sommaire\" passed over";
  EXPECT_EQ(ReadPdfHeading(DataFile("heading-title.pdf"), kReadScans),
            "\u00DCberblick: \u00D6lf\u00F6rderung in Z\u00FCrich")
      << "a page with a text layer is read as before";
}

TEST_F(ScannedPage, RecognitionKeepsItsDeadline) {
  const auto picture = RenderPageOne(TPdfSource::File(DataFile("scan-letter-en.pdf")));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->dotsPerInch, kPagePictureDotsPerInch);
  // A4 is 210 mm wide: 210 / 25.4 * 200 is 1653.5, rounded up.
  EXPECT_EQ(picture->width, 1654) << "A4 at 200 dpi";
  // Shows that this picture does yield lines under the default deadline, so the empty result below
  // comes from the short deadline alone.
  EXPECT_FALSE(RecogniseLines(*picture).empty());
  EXPECT_TRUE(RecogniseLines(*picture, 1).empty()) << "past Tesseract's deadline nothing counts";
}

// The page is rendered once and turned in memory. A quarter turn leaves the resolution as it is,
// so the original's is passed on; the upright page is covered by the test of two languages.
TEST_F(ScannedPage, AScanFedTurnedIsReadUpright) {
  const auto picture = RenderPageOne(TPdfSource::File(DataFile("scan-letter-en.pdf")));
  ASSERT_TRUE(picture);
  for (const int turns : {1, 2, 3}) {
    EXPECT_EQ(RecognisedHeading(RecogniseLines(Turned(*picture, turns)), picture->dotsPerInch),
              "Harbour Works of the North Shore")
        << turns << " quarter turns";
  }
}

// A page of `width` by `height` points that paints the image 4 0 R of `imageWidth` by `imageHeight`
// pixels (the image's data is one gray pixel, as a claim costs nothing).
std::string PageWithImage(int width, int height, int imageWidth, int imageHeight) {
  // The matrix scales the image's unit square to 100 by 100 points, so the painted area stays the
  // same whatever pixel size the image claims.
  const std::string content = "q 100 0 0 100 0 0 cm /Im1 Do Q";
  return test::LiteralPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "] /Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>",
       "<< /Type /XObject /Subtype /Image /Width " + std::to_string(imageWidth) + " /Height " +
           std::to_string(imageHeight) +
           " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 1 >>\nstream\n\x80\nendstream",
       "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"},
      "/Root 1 0 R");
}

// At 200 dots per inch this page would be 40000 by 40000 pixels, 1.6 billion in all, so the
// resolution has to drop to meet the bound.
TEST(PagePicture, StaysWithinItsBounds) {
  const std::string huge = PageWithImage(14400, 14400, 10, 10);  // 200 by 200 inches, the most a page may be
  const auto picture = RenderPageOne(TPdfSource::Memory(huge.data(), huge.size()));
  ASSERT_TRUE(picture);
  EXPECT_LT(picture->dotsPerInch, kPagePictureDotsPerInch);
  // Widened before the multiplication, so that the product cannot overflow an int and pass by
  // accident.
  EXPECT_LE(static_cast<long long>(picture->width) * picture->height, kMaxPagePicturePixels);
  // One byte per pixel, with no padding at the ends of rows.
  EXPECT_EQ(picture->pixels.size(),
            static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height));

  // Looks for the image's dictionary in the text of the copied page: an image that was left out
  // leaves no such entry there.
  const auto hasImage = [](const std::string& pdf) {
    const TPageOnePlan plan = PlanPageOne(TPdfSource::Memory(pdf.data(), pdf.size()), TPageOneUse::Picture);
    EXPECT_EQ(plan.read, TPageOneRead::Copy) << "a picture is always drawn from the copy, whose images are measured";
    return plan.copy.find("/Subtype /Image") != std::string::npos;
  };
  // Exactly 100,000,000 pixels is still within the limit; one more row, 100,010,000, is past it.
  EXPECT_TRUE(hasImage(PageWithImage(612, 792, 10000, 10000)));
  EXPECT_FALSE(hasImage(PageWithImage(612, 792, 10000, 10001))) << "past 100 million pixels";
  // The product is 2 to the power of 60, whose low 32 bits are all zero: multiplied in 32 bits it
  // would come out as 0 and slip under the limit.
  EXPECT_FALSE(hasImage(PageWithImage(612, 792, 1 << 30, 1 << 30))) << "no overflow";
  const std::string small = PageWithImage(612, 792, 10, 10);
  // No use is named here, so the default applies, which is reading the text; no copy is needed for
  // that.
  EXPECT_EQ(PlanPageOne(TPdfSource::Memory(small.data(), small.size())).read, TPageOneRead::AsItIs)
      << "for its text the page is read as it is";
}

}  // namespace
}  // namespace quorvane
