// The heading rule over words placed by hand: which lines count, their sizes, and which lines join.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pdf/page_heading.h"

namespace quorvane {
namespace {

// The words of one line of `text` at font size `size`, starting at `left` with its top at `top`;
// each character is half the size wide and a line 1.2 sizes high, as in common fonts.
std::vector<TPageWord> Line(const std::string& text, double left, double top, double size, int quarterTurns = 0) {
  // Line("Annual Report", 72, 100, 20) gives "Annual" from x 72 to 132 (six characters of 10), a
  // gap of 5, then "Report" from 137 to 197, both from y 100 to 124. The cases below place their
  // lines by these measures.
  std::vector<TPageWord> words;
  double x = left;
  for (std::size_t at = 0; at < text.size();) {
    // After the last word find returns npos, which min turns into the text's length; `at` then
    // passes the end and the loop stops. Words must be parted by single spaces, as two in a row
    // would add an empty word.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    TPageWord word;
    word.text = text.substr(at, end - at);
    word.xMin = x;
    word.xMax = x + 0.5 * size * static_cast<double>(word.text.size());
    word.yMin = top;
    word.yMax = top + 1.2 * size;
    word.fontSize = size;
    word.quarterTurns = quarterTurns;
    word.spaceAfter = end < text.size();
    word.characters = word.text.size();
    // isalpha is undefined for negative values, which a plain char may hold, hence the cast.
    for (char c : word.text) word.letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
    words.push_back(word);
    x = word.xMax + 0.25 * size;
    at = end + 1;
  }
  return words;
}

// Body text: `count` lines of 11 pt from `top` down, 14 pt apart.
std::vector<TPageWord> Body(double top, int count, double left = 72) {
  // Each line has 33 characters and runs 195.25 wide, from 72 to 267.25 by default, so a second
  // column at 320 shares none of its width. Eight lines make 264 characters at 11 pt, which
  // outnumber those of the headings and so set the size that most characters have.
  std::vector<TPageWord> words;
  for (int i = 0; i < count; ++i) {
    const auto line = Line("the survey counted every station twice", left, top + 14 * i, 11);
    words.insert(words.end(), line.begin(), line.end());
  }
  return words;
}

// Words stay in the order the lines are given and are not sorted by position; the case about
// poppler's order depends on that. The page is 612 by 792 points, and a word placed beyond these
// edges stands for cropped text.
TPageWords Page(std::vector<std::vector<TPageWord>> lines) {
  TPageWords page;
  page.width = 612;
  page.height = 792;
  for (auto& line : lines) page.words.insert(page.words.end(), line.begin(), line.end());
  return page;
}

// One page and the heading expected from it, where an empty string means that none is found.
// `rule` is printed when the case fails, and the cases after it still run.
struct TRuleCase {
  const char* rule;
  TPageWords page;
  std::string heading;
};

TEST(PageHeading, Rules) {
  // "Heading" ends at x 142 with no space after it, and the 7 pt mark is moved to start right
  // there, 4 pt higher than the line's top. The two must read as "Heading1", while the mark's own
  // space parts it from "Report".
  std::vector<TPageWord> first = Line("Heading", 72, 100, 20);
  first.back().spaceAfter = false;
  TPageWord footnoteMark = Line("1", 0, 96, 7).front();
  footnoteMark.xMin = first.back().xMax;
  footnoteMark.xMax = footnoteMark.xMin + 3.5;
  footnoteMark.spaceAfter = true;
  // The 40 pt "W" spans x 72 to 92, where "elcome" starts in its case. It is one character against
  // 18 at 11 pt, so the line counts as 11 pt.
  std::vector<TPageWord> dropCap = Line("W", 72, 100, 40);
  dropCap.back().spaceAfter = false;

  // The tops are chosen to fall just on one side of a rule. A 20 pt line at 100 ends at 124: a
  // line starting at 124 touches it, while one at 145 leaves a gap of 21, more than the size. "Cut
  // Off Header" reaches from -20 to 16, so its middle, -2, lies above the page though part of it
  // shows.
  const std::vector<TRuleCase> cases = {
      {"the topmost line of the largest size, not the topmost line",
       Page({Line("Journal of Coastal Studies", 72, 40, 9), Line("Annual Report", 72, 100, 20), Body(160, 8)}),
       "Annual Report"},
      {"lines of the same size right below join, also 0.4 pt apart",
       Page({Line("Annual Report on the", 72, 100, 20), Line("Erosion of the Shore", 90, 124, 19.6), Body(170, 8)}),
       "Annual Report on the Erosion of the Shore"},
      {"a line 0.6 pt smaller does not join",
       Page({Line("Annual Report on the", 72, 100, 20), Line("Erosion of the Shore", 72, 124, 19.4), Body(170, 8)}),
       "Annual Report on the"},
      {"a line below that shares none of the width is passed over for the one under it",
       Page({Line("Field Notes", 72, 100, 16), Line("Appendix Tables", 320, 120, 16),
             Line("from the Lakes", 72, 120, 16), Body(160, 8), Body(160, 8, 320)}),
       "Field Notes from the Lakes"},
      {"the line under it in another size ends the heading, though the same size follows further down",
       Page({Line("Annual Report", 72, 100, 20), Line("a subtitle here", 72, 124, 14),
             Line("Second Title", 72, 142, 20), Body(190, 8)}),
       "Annual Report"},
      {"a gap wider than the line's size ends the heading",
       Page({Line("Annual Report", 72, 100, 20), Line("Far Below It", 72, 145, 20), Body(190, 8)}), "Annual Report"},
      {"a line of fewer than three letters does not count",
       Page({Line("12", 300, 40, 30), Line("Annual Report", 72, 100, 20), Body(160, 8)}), "Annual Report"},
      {"turned words and words whose middle lies outside the crop box do not count",
       Page({Line("Preprint Stamp", 20, 300, 30, 1), Line("Cut Off Header", 72, -20, 30),
             Line("Annual Report", 72, 100, 20), Body(160, 8)}),
       "Annual Report"},
      {"no line larger than most characters: the topmost line, nothing joined",
       Page({Line("Minutes of the meeting", 72, 60, 11), Body(74, 8)}), "Minutes of the meeting"},
      {"a line's size is that of most of its characters: a drop cap does not make a title",
       Page({dropCap, Line("elcome to the harbour", 72 + 20, 120, 11), Body(134, 8)}), "Welcome to the harbour"},
      {"of two candidates as high, the left one",
       Page({Line("Right Heading", 320, 100, 16), Line("Left Heading", 72, 100, 16), Body(130, 8), Body(130, 8, 320)}),
       "Left Heading"},
      {"a footnote mark stays on its line; a word far right after a line's end is another line",
       Page({first,
             {footnoteMark},
             Line("Report", footnoteMark.xMax + 5, 100, 20),
             Line("Appendix", 400, 100, 20),
             Body(140, 8)}),
       "Heading1 Report"},
      {"the rest of a line that poppler's order puts after other lines still belongs to it",
       Page({Line("Page", 250, 380, 14), Body(100, 8), Line("rotation: 0", 250 + 0.5 * 14 * 4 + 4, 380, 14)}),
       "Page rotation: 0"},
      {"no line of three letters: no heading", Page({Line("12", 300, 40, 30), Line("A B", 72, 100, 20)}), ""},
  };
  for (const TRuleCase& c : cases) EXPECT_EQ(PageHeading(c.page), c.heading) << c.rule;
}

TEST(PageHeading, PassesOverLabelsAndGarbledLinesForTheRuleRunAgain) {
  // A rejected heading goes with all its joined lines: "Table of" and "Contents" touch at 24 pt
  // and both drop out, so the 18 pt pair is next. "nl ,l" has exactly three letters, enough to
  // count as a line, so it is its garbled text that rules it out.
  const std::vector<TRuleCase> cases = {
      {"a section label in the largest size: the largest of the rest, with its second line",
       Page({Line("Table of", 72, 60, 24), Line("Contents", 72, 89, 24), Line("Harbour Works", 72, 140, 18),
             Line("of the North", 72, 162, 18), Body(200, 8)}),
       "Harbour Works of the North"},
      {"garbled lines are passed over one by one",
       Page({Line("465\"798;:<4>=?4A@CBEDGF", 72, 40, 30), Line("nl ,l", 72, 80, 26), Line("Field Notes", 72, 120, 20),
             Body(160, 8)}),
       "Field Notes"},
      {"no larger line: the topmost line that counts", Page({Line("1. Introduction", 72, 60, 11), Body(74, 8)}),
       "the survey counted every station twice"},
      {"nothing but labels: no heading", Page({Line("Contents", 72, 60, 20), Line("Index", 72, 100, 11)}), ""},
  };
  for (const TRuleCase& c : cases) EXPECT_EQ(PageHeading(c.page), c.heading) << c.rule;

  // A page of garbled lines only: each is tried up to the bound, and none is taken.
  std::vector<std::vector<TPageWord>> garbled;
  // Each line holds three letters, A, C and B, among its 12 characters, so it passes the minimum
  // and must be turned down as garbled. Tops run from 10 to 709.3 and sizes from 8 to 17.99, so
  // all lie on the page and no two share a size; the largest is the lowest.
  for (int i = 0; i < 1000; ++i) garbled.push_back(Line("4A@CB;:<>=?%", 72, 10 + 0.7 * i, 8 + 0.01 * i));
  EXPECT_EQ(PageHeading(Page(garbled)), "");
}

}  // namespace
}  // namespace quorvane
