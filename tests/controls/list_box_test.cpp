/*
 * Checks how a list box keeps its lines, their data words, the selection and the item index
 * together while lines are added, deleted and moved. Tests fill a box through Items() or the Fill
 * helper, change it, and read it back with Texts and SelectedIndexes. The item index has two
 * meanings: in a multi-select box it is the focused line and independent of the selection, in a
 * single-select box it is the selected line itself. An index of -1 means no line.
 */
#include "controls/list_box.h"
#include "tests/support_qt/list_contents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane {
namespace {

TEST(ListBox, LinesAreAddedAtTheEndAndCarryTheirDataWords) {
  TListBox source(nullptr);
  EXPECT_EQ(source.Items().Add("A"), 0);
  EXPECT_EQ(source.Items().Add("B"), 1);
  source.SetItemData(0, 11);
  source.SetItemData(1, -22);

  TListBox target(nullptr);
  target.Items().Add("X");
  target.Items().AddStrings(source.Items());
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"X", "A", "B"}));
  // X never had a data word set, and such a line reads as 0.
  EXPECT_EQ(target.ItemData(0), 0);
  EXPECT_EQ(target.ItemData(1), 11);
  EXPECT_EQ(target.ItemData(2), -22);

  // Appending a box to itself must fix the number of lines before adding the first. Three lines
  // become six; a loop that reread the growing count would not end.
  target.Items().AddStrings(target.Items());
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"X", "A", "B", "X", "A", "B"}));
  EXPECT_EQ(target.ItemData(5), -22);

  target.Items().Delete(1);
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"X", "B", "X", "A", "B"}));
  target.Items().Clear();
  EXPECT_EQ(target.Items().Count(), 0);
}

// With one line, 0 is the only valid index. SetItemIndex also takes -1 for no line, so -2 is the
// first value below that it refuses. The last check shows that the refused calls left the line in
// place.
TEST(ListBox, BadIndexesThrow) {
  TListBox box(nullptr);
  box.Items().Add("A");
  EXPECT_THROW(box.Items().Strings(1), std::out_of_range);
  EXPECT_THROW(box.Items().Delete(-1), std::out_of_range);
  EXPECT_THROW(box.ItemData(1), std::out_of_range);
  EXPECT_THROW(box.SetSelected(2, true), std::out_of_range);
  EXPECT_THROW(box.SetItemIndex(1), std::out_of_range);
  EXPECT_THROW(box.SetItemIndex(-2), std::out_of_range);
  EXPECT_EQ(Texts(box), std::vector<std::string>{"A"});
}

TEST(ListBox, InAMultiSelectBoxItemIndexIsTheFocusAndSettingItLeavesTheSelection) {
  TListBox box(nullptr);
  box.SetMultiSelect(true);
  EXPECT_TRUE(box.MultiSelect());
  Fill(box, {"A", "B", "C", "D"});
  Select(box, {0, 2});

  box.SetItemIndex(3);
  EXPECT_EQ(box.ItemIndex(), 3);
  EXPECT_EQ(SelectedIndexes(box), (std::vector<int>{0, 2}));
  EXPECT_EQ(box.List().currentRow(), 3);

  box.SetSelected(0, false);
  EXPECT_EQ(SelectedIndexes(box), std::vector<int>{2});
  EXPECT_EQ(box.ItemIndex(), 3);

  box.SetItemIndex(-1);
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(SelectedIndexes(box), std::vector<int>{2});
}

TEST(ListBox, InASingleSelectBoxItemIndexIsTheSelectedItem) {
  TListBox box(nullptr);
  box.SetMultiSelect(false);
  Fill(box, {"A", "B", "C"});
  EXPECT_EQ(box.ItemIndex(), -1);

  box.SetItemIndex(1);
  EXPECT_EQ(SelectedIndexes(box), std::vector<int>{1});
  box.SetSelected(2, true);
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(SelectedIndexes(box), std::vector<int>{2});
  box.SetSelected(0, false);  // not the selected one: nothing changes
  EXPECT_EQ(box.ItemIndex(), 2);
  box.SetSelected(2, false);
  EXPECT_EQ(box.ItemIndex(), -1);

  box.SetItemIndex(0);
  box.SetItemIndex(-1);
  EXPECT_TRUE(SelectedIndexes(box).empty());
  EXPECT_EQ(box.ItemIndex(), -1);
}

// Each case: which of A B C D E are selected, the gap they go to, and the order that results.
TEST(ListBox, MovingTheSelectedLinesIntoAGapKeepsTheirOrderDataAndSelection) {
  struct Case {
    std::vector<int> selected;
    // Gaps are counted before anything moves: gap g lies in front of line g, and 5 lies behind the
    // last of five lines. For {0, 4} and gap 2, A and E go in front of C, which gives B A E C D. A
    // gap inside or at the edge of a selected block, as with {1, 2} and gap 2, changes nothing.
    int gap;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{3}, 0, {"D", "A", "B", "C", "E"}},    {{0}, 5, {"B", "C", "D", "E", "A"}},
      {{0, 4}, 2, {"B", "A", "E", "C", "D"}}, {{1, 2}, 2, {"A", "B", "C", "D", "E"}},
      {{1, 2}, 1, {"A", "B", "C", "D", "E"}}, {{1, 3}, 3, {"A", "C", "B", "D", "E"}},
      {{}, 0, {"A", "B", "C", "D", "E"}},
  };
  for (const Case& c : cases) {
    TListBox box(nullptr);
    box.SetMultiSelect(true);
    // Each line's data word is the code of its own letter, so after a move a word that stayed
    // behind no longer matches its text.
    for (const char* text : {"A", "B", "C", "D", "E"}) box.SetItemData(box.Items().Add(text), text[0]);
    for (int index : c.selected) box.SetSelected(index, true);
    box.MoveSelected(c.gap);
    SCOPED_TRACE(testing::Message() << "gap " << c.gap);
    EXPECT_EQ(Texts(box), c.expected);
    for (int i = 0; i < box.Items().Count(); ++i) {
      EXPECT_EQ(box.ItemData(i), box.Items().Strings(i)[0]);
      const bool wasSelected = std::any_of(c.selected.begin(), c.selected.end(), [&](int s) {
        // Turns an old index back into its letter, 4 into "E", so that the selection can be
        // followed to the line's new place.
        return std::string(1, char('A' + s)) == box.Items().Strings(i);
      });
      EXPECT_EQ(box.Selected(i), wasSelected) << box.Items().Strings(i);
    }
  }
  TListBox box(nullptr);
  box.Items().Add("A");
  // One line has the gaps 0 and 1, so 2 is the first one out of range.
  EXPECT_THROW(box.MoveSelected(2), std::out_of_range);
  EXPECT_THROW(box.MoveSelected(-1), std::out_of_range);
}

TEST(ListBox, WrapsAListFromTheFormWithoutTakingItOver) {
  // The list lives on the stack, so a box that deleted it would free memory that is not its to
  // free. Its extended selection mode is what makes the box report multi-select without
  // SetMultiSelect.
  QListWidget formList;
  formList.addItem(QStringLiteral("from the form"));
  formList.setSelectionMode(QAbstractItemView::ExtendedSelection);
  {
    TListBox box(nullptr, &formList);
    EXPECT_TRUE(box.MultiSelect());
    EXPECT_EQ(Texts(box), std::vector<std::string>{"from the form"});
    box.Items().Add("added");
  }
  EXPECT_EQ(formList.count(), 2);
}

}  // namespace
}  // namespace quorvane
