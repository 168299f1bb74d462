// The spreadsheet rule every reader hands its cells to: which row is the title row, which cell of it
// counts, and which sheet names are the program's own.
#include "platform/sheet_title.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

constexpr auto kText = TCellKind::Text;
constexpr auto kOther = TCellKind::Other;
constexpr auto kEmpty = TCellKind::Empty;

// The heading of a sheet named `name` holding `cells`, given in that order.
std::string Heading(const std::vector<TSheetCell>& cells, const std::string& name = "Tally") {
  // A fresh finder for each call, since it carries the title row found so far from one Take to the
  // next. When it ends without a title cell, a null text is passed on and only the sheet's name
  // can still become the heading.
  TTitleRowFinder finder;
  for (const TSheetCell& cell : cells) finder.Take(cell);
  const TSheetCell* title = finder.TitleCell();
  return SheetHeading(title ? &title->text : nullptr, name);
}

// Cells are given as row, column, kind and text, with rows and columns counted from 1: column 26
// is Z and 27 the first one past it. The expected "Tally" is the sheet's name, the fallback when
// the row yields no title.
TEST(SheetTitleTest, TheFirstNonEmptyRowOfTheFirstTenIsTheTitleRowWhenItHoldsOneTextCell) {
  const struct {
    const char* why;
    std::vector<TSheetCell> cells;
    std::string expected;
  } cases[] = {
      {"one text cell after empty rows", {{3, 2, kText, "  Annual   Report "}}, "Annual Report"},
      {"blank cells are empty", {{1, 1, kEmpty, ""}, {2, 5, kText, "Results"}}, "Results"},
      {"a header row", {{1, 1, kText, "Name"}, {1, 2, kText, "Votes"}}, "Tally"},
      {"a number alone is not empty, but no text", {{1, 1, kOther, ""}, {2, 1, kText, "Late Title"}}, "Tally"},
      {"row 10 still counts", {{10, 1, kText, "Bottom Title"}}, "Bottom Title"},
      {"row 11 does not", {{11, 1, kText, "Too Low"}}, "Tally"},
      {"a later row does not change it", {{2, 1, kText, "First"}, {3, 1, kText, "Second"}}, "First"},
      {"an earlier row given later wins", {{4, 1, kText, "Lower"}, {2, 3, kText, "Upper"}}, "Upper"},
      {"... and its cells are counted alone",
       {{4, 1, kText, "Lower"}, {2, 3, kText, "Upper"}, {4, 2, kText, "More"}},
       "Upper"},
      {"cells past column Z are not counted", {{1, 1, kText, "Wide Title"}, {1, 27, kOther, ""}}, "Wide Title"},
      {"a row with cells past Z alone is the title row", {{1, 30, kText, "Far"}, {2, 1, kText, "Near"}}, "Tally"},
      {"fewer than three letters", {{1, 1, kText, "Q1 2"}}, "Tally"},
      {"three letters of any script", {{1, 1, kText, "Итог"}}, "Итог"},
  };
  for (const auto& c : cases) EXPECT_EQ(Heading(c.cells), c.expected) << c.why;
  // "No" has two letters where three are needed, and "Sheet3" is a default name, so both
  // candidates drop out and the heading is empty.
  EXPECT_EQ(Heading({{1, 1, kText, "No"}}, "Sheet3"), "") << "neither a title nor a name of its own";
}

TEST(SheetTitleTest, ATitleRowOrNameThatIsNoHeadingIsPassedOver) {
  EXPECT_EQ(Heading({{1, 1, kText, "Table of Contents"}}, "Tally"), "Tally") << "a section label: the name";
  EXPECT_EQ(Heading({{1, 1, kText, "465\"798;:<4>=?4A@CBEDGF"}}, "Tally"), "Tally") << "garbled";
  EXPECT_EQ(Heading({{1, 1, kText, "Contents"}}, "Summary"), "") << "nor is the name a heading";
  EXPECT_EQ(Heading({{1, 1, kText, "Introduction to Algorithms"}}, "Tally"), "Introduction to Algorithms");
}

TEST(SheetTitleTest, FindingStopsPastTheTitleRowOrRowTen) {
  TTitleRowFinder finder;
  // Before any cell is taken the limit is row ten. A cell in row 4 lowers it to 4: that row is not
  // yet past, because another cell in it could still undo the title, but row 5 is.
  EXPECT_FALSE(finder.Past(10));
  EXPECT_TRUE(finder.Past(11));
  finder.Take({4, 1, kText, "Title"});
  EXPECT_FALSE(finder.Past(4));
  EXPECT_TRUE(finder.Past(5));
  ASSERT_NE(finder.TitleCell(), nullptr);
  // A cell of shared text counts as filled just like a plain one. The answer of TitleCell is
  // therefore provisional: it can turn null with the next Take, and is final only once the rows
  // are past.
  finder.Take({4, 2, TCellKind::SharedText, "7"});
  EXPECT_EQ(finder.TitleCell(), nullptr) << "a second cell in the title row";
}

TEST(SheetTitleTest, DefaultNamesAreThoseOfTheProgramsInAnyCaseWithOrWithoutANumber) {
  for (const char* name : {"Sheet",     "Sheet1", "sheet 12", "SHEET3",  "Tabelle1",  "Feuil2",  "Hoja 1", "Foglio1",
                           "Planilha1", "Blad1",  "Ark1",     "Arkusz1", "List1",     "Munka1",  "Sayfa1", "Taulukko1",
                           "Лист1",     "лист 2", "Φύλλο1",   "ΦΎΛΛΟ3",  "Worksheet", " Sheet1 "}) {
    EXPECT_TRUE(IsDefaultSheetName(name)) << name;
  }
  // Near misses: a known word with more letters behind it (Sheets, Listing, Arkiv), something
  // after the number, two numbers, and a number or nothing at all without a word.
  for (const char* name : {"Sheets", "Sheet1a", "Sheet 1 2", "Listing", "Arkiv", "Budget", "Plan1", "", "1"}) {
    EXPECT_FALSE(IsDefaultSheetName(name)) << name;
  }
}

}  // namespace
}  // namespace quorvane
