/*
 * Checks the link's actions on list boxes by clicking the buttons given to its properties. Tests
 * fill and select the lists, click, then compare texts, selection, current item and notices.
 * Moving selected items notifies once per item before the source loses any, while acting on all
 * items notifies once. List boxes are the mode the link starts in, so only the test that switches
 * modes sets it.
 */
#include "tests/listlink/linked_lists.h"
#include "tests/support_qt/error_catcher.h"

#include <stdexcept>

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;
using Indexes = std::vector<int>;

struct SelectedMoveCase {
  const char* name;
  Lines left;
  Indexes selected;
  Lines leftAfter;
  // With two of four, C was the last item moved and D followed it; D slides from index 3 to 1 once
  // A and C are gone. With the last item moved, the new last one becomes current. An emptied list
  // gives -1, and a click with nothing selected still makes item 0 current.
  int leftItemIndexAfter;
  Lines rightAfter;
  Indexes rightSelectedAfter;
  // The last item to arrive becomes current, so this is -1 when nothing moved into the empty
  // target.
  int rightItemIndexAfter;
  int modifiedCount;
};

class ListBoxLink : public LinkedLists {};

TEST_F(ListBoxLink, MovingTheSelectedItemsAppendsThemInSourceOrderAndMovesTheFocus) {
  const SelectedMoveCase cases[] = {
      {"two of four", {"A", "B", "C", "D"}, {0, 2}, {"B", "D"}, 1, {"A", "C"}, {0, 1}, 1, 2},
      {"the last one", {"A", "B", "C", "D"}, {3}, {"A", "B", "C"}, 2, {"D"}, {0}, 0, 1},
      {"all of them", {"A", "B", "C"}, {0, 1, 2}, {}, -1, {"A", "B", "C"}, {0, 1, 2}, 2, 3},
      {"none", {"A", "B", "C"}, {}, {"A", "B", "C"}, 0, {}, {}, -1, 0},
  };
  link.SetMoveSelLR(buttons[0]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    Fill(left, c.left);
    Select(left, c.selected);
    // Clears the current item, so the index checked after the click must have been set by the
    // action.
    left.SetItemIndex(-1);

    Click(*buttons[0]);
    EXPECT_EQ(Texts(left), c.leftAfter);
    EXPECT_EQ(left.ItemIndex(), c.leftItemIndexAfter);
    EXPECT_EQ(SelectedIndexes(left), Indexes{});
    EXPECT_EQ(Texts(right), c.rightAfter);
    EXPECT_EQ(SelectedIndexes(right), c.rightSelectedAfter);
    EXPECT_EQ(right.ItemIndex(), c.rightItemIndexAfter);
    // Every notice comes while the source still holds all of its items.
    EXPECT_EQ(static_cast<int>(modifications.size()), c.modifiedCount);
    // Notice i finds i + 1 items in the target and the source still full: two of four gives (4, 1)
    // and then (4, 2).
    for (std::size_t i = 0; i < modifications.size(); ++i)
      EXPECT_EQ(modifications[i], Counts(static_cast<int>(c.left.size()), static_cast<int>(i) + 1));
  }
}

TEST_F(ListBoxLink, ItemsMovedOneClickAtATimeStandInClickOrder) {
  Fill(left, {"Title", "Subject", "Author"});
  link.SetMoveSelLR(buttons[0]);
  Select(left, {2});
  Click(*buttons[0]);
  // Removing Author from the end shifted nothing before it, so Title is still at index 0.
  Select(left, {0});
  Click(*buttons[0]);
  EXPECT_EQ(Texts(right), (Lines{"Author", "Title"}));

  right.Items().Clear();
  left.Items().Clear();
  Fill(left, {"Title", "Subject", "Author"});
  // Selected in the order 2, 0, yet Title arrives first: within one click the source order
  // decides.
  Select(left, {2, 0});
  Click(*buttons[0]);
  EXPECT_EQ(Texts(right), (Lines{"Title", "Author"}));
}

TEST_F(ListBoxLink, MovedAndCopiedItemsKeepTheirDataWordsAndTheTargetsSelectionStays) {
  Fill(left, {"A", "B"});
  left.SetItemData(0, 100);
  left.SetItemData(1, 200);
  Fill(right, {"X"});
  Select(right, {0});
  Select(left, {1});
  link.SetCopySelLR(buttons[0]);
  link.SetMoveSelLR(buttons[1]);

  Click(*buttons[0]);
  EXPECT_EQ(Texts(left), (Lines{"A", "B"}));
  EXPECT_EQ(SelectedIndexes(left), Indexes{1});
  EXPECT_EQ(Texts(right), (Lines{"X", "B"}));
  // The copy arrives selected and X keeps its own selection.
  EXPECT_EQ(SelectedIndexes(right), (Indexes{0, 1}));
  EXPECT_EQ(right.ItemData(1), 200);

  // This adds to the selection: B is still selected after the copy, so both A and B move and the
  // left list ends empty.
  Select(left, {0});
  Click(*buttons[1]);
  EXPECT_EQ(Texts(right), (Lines{"X", "B", "A", "B"}));
  EXPECT_EQ(right.ItemData(2), 100);
  EXPECT_EQ(right.ItemData(3), 200);
  EXPECT_TRUE(left.Items().Count() == 0);
}

TEST_F(ListBoxLink, EachButtonActsOnTheListBoxesInItsDirection) {
  struct Case {
    int button;
    Lines leftAfter;
    Lines rightAfter;
    // It is 1 even for MoveLR and CopyLR, which carry two items, because acting on all items
    // notifies once.
    int modifiedCount;
  };
  // Left A, B with B selected; right X, selected.
  const Case cases[] = {
      {0, {}, {"X", "A", "B"}, 1},          // MoveLR
      {1, {"A", "B", "X"}, {}, 1},          // MoveRL
      {2, {"A"}, {"X", "B"}, 1},            // MoveSelLR
      {3, {"A", "B", "X"}, {}, 1},          // MoveSelRL
      {4, {"A", "B"}, {"X", "A", "B"}, 1},  // CopyLR
      {5, {"A", "B", "X"}, {"X"}, 1},       // CopyRL
      {6, {"A", "B"}, {"X", "B"}, 1},       // CopySelLR
      {7, {"A", "B", "X"}, {"X"}, 1},       // CopySelRL
  };
  // Done once for the whole table, as StartOver does not touch the button links.
  LinkEveryButton();
  for (const auto& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    StartOver();
    Fill(left, {"A", "B"});
    Select(left, {1});
    Fill(right, {"X"});
    Select(right, {0});
    Click(*buttons[static_cast<std::size_t>(c.button)]);
    EXPECT_EQ(Texts(left), c.leftAfter);
    EXPECT_EQ(Texts(right), c.rightAfter);
    EXPECT_EQ(static_cast<int>(modifications.size()), c.modifiedCount);
  }
}

TEST_F(ListBoxLink, CopyingAllLeavesCurrentItemsAndSelectionAlone) {
  Fill(left, {"A", "B", "C"});
  Select(left, {1});
  left.SetItemIndex(2);
  Fill(right, {"X", "Y"});
  Select(right, {0});
  right.SetItemIndex(1);
  link.SetCopyLR(buttons[0]);
  Click(*buttons[0]);
  EXPECT_EQ(Texts(right), (Lines{"X", "Y", "A", "B", "C"}));
  // Unlike copies of selected items, items copied by CopyLR arrive unselected, and Y stays
  // current.
  EXPECT_EQ(SelectedIndexes(right), Indexes{0});
  EXPECT_EQ(right.ItemIndex(), 1);
  EXPECT_EQ(SelectedIndexes(left), Indexes{1});
  EXPECT_EQ(left.ItemIndex(), 2);
}

TEST_F(ListBoxLink, MovingAllNotifiesWhileTheItemsStandInBothLists) {
  Fill(left, {"A", "B"});
  link.SetMoveLR(buttons[0]);
  Click(*buttons[0]);
  // Both items are added before the single notice, and the source is cleared after it.
  EXPECT_EQ(modifications, std::vector<Counts>{Counts(2, 2)});
  EXPECT_EQ(left.Items().Count(), 0);

  modifications.clear();
  Click(*buttons[0]);  // from an empty list: nothing at all
  EXPECT_EQ(Texts(right), (Lines{"A", "B"}));
  EXPECT_TRUE(modifications.empty());
}

TEST_F(ListBoxLink, AnActionWithoutBothListsOrWithOneListOnBothSidesDoesNothing) {
  Fill(left, {"A", "B"});
  Select(left, {0, 1});
  link.SetMoveLR(buttons[0]);
  link.SetMoveSelLR(buttons[1]);
  link.SetRList(nullptr);
  Click(*buttons[0]);
  Click(*buttons[1]);
  EXPECT_EQ(Texts(left), (Lines{"A", "B"}));

  // With one list on both sides, an action that went ahead would show up as added or missing items
  // or as a notice.
  link.SetRList(&left);
  Click(*buttons[0]);
  Click(*buttons[1]);
  EXPECT_EQ(Texts(left), (Lines{"A", "B"}));
  EXPECT_TRUE(modifications.empty());
}

TEST_F(ListBoxLink, TheButtonsFollowTheLinkModeAtEachClick) {
  Fill(left, {"A"});
  Fill(leftView, {"V"});
  link.SetMoveLR(buttons[0]);
  // Switched after the button was linked, so the pair has to be chosen at the click and not when
  // the property was set.
  link.SetLinkMode(lmListView);
  Click(*buttons[0]);
  EXPECT_EQ(Captions(rightView), Lines{"V"});
  EXPECT_EQ(Texts(left), Lines{"A"});
  link.SetLinkMode(lmListBox);
  Click(*buttons[0]);
  EXPECT_EQ(Texts(right), Lines{"A"});
}

TEST_F(ListBoxLink, AFailingOnModifiedStopsTheMoveWhereItWas) {
  ErrorCatcher errors;
  Fill(left, {"A", "B", "C"});
  Select(left, {0, 2});
  link.SetMoveSelLR(buttons[0]);
  link.SetOnModified(TNotifyEvent::FromFunction([](TObject*) { throw std::runtime_error("cannot take it"); }));
  Click(*buttons[0]);
  EXPECT_EQ(errors.messages, std::vector<std::string>{"cannot take it"});
  // The first notice throws when A has already been added. C is never added, and because removal
  // waits for the last notice, A stands in both lists.
  EXPECT_EQ(Texts(right), Lines{"A"});
  EXPECT_EQ(Texts(left), (Lines{"A", "B", "C"}));
}

}  // namespace
}  // namespace quorvane
