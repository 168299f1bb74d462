/*
 * Drags between the linked controls and checks what travels, what stays behind and which drags are
 * refused. The tests fill and select a source, set the drag-drop mode where it matters, call
 * DragAndDrop and compare both sides. Its result only tells whether the target accepted the drag:
 * an accepted drop can still leave both lists as they were. One fixture instance serves a whole
 * table, so each case begins with StartOver.
 */
#include "tests/listlink/linked_lists.h"
#include "tests/support_qt/drag_drop.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;
using Indexes = std::vector<int>;

class Drop : public LinkedLists {};

TEST_F(Drop, BetweenMultiSelectListBoxesEveryDroppedSelectedItemTravels) {
  struct Case {
    TDragDropMode mode;
    Lines leftAfter;
    Lines rightAfter;
  };
  const Case cases[] = {
      {ddMove, {"B", "D"}, {"X", "A", "C"}},
      {ddCopy, {"A", "B", "C", "D"}, {"X", "A", "C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode == ddMove ? "move" : "copy");
    StartOver();
    Fill(left, {"A", "B", "C", "D"});
    Select(left, {0, 2});
    // List boxes need a current item as well as a selection, or the accepted drop carries nothing.
    left.SetItemIndex(2);
    Fill(right, {"X"});
    link.SetDragDropMode(c.mode);

    EXPECT_TRUE(DragAndDrop(left, right));
    EXPECT_EQ(Texts(left), c.leftAfter);
    EXPECT_EQ(Texts(right), c.rightAfter);
    // One notice for each travelled item, here A and C, in both modes.
    EXPECT_EQ(modifications.size(), 2u);
  }
}

TEST_F(Drop, BetweenSingleSelectListBoxesTheCurrentItemTravels) {
  struct Case {
    const char* name;
    TDragDropMode mode;
    Lines left;
    int current;
    Lines leftAfter;
    int leftItemIndexAfter;
    std::string travelled;
  };
  // After a move the current index stays where it was if an item still stands there: taking B from
  // index 1 leaves C at 1. Taking C from index 2 falls back to 1, the new last item, and an
  // emptied list gives -1.
  const Case cases[] = {
      {"copy", ddCopy, {"A", "B", "C"}, 1, {"A", "B", "C"}, 1, "B"},
      {"move from the middle", ddMove, {"A", "B", "C"}, 1, {"A", "C"}, 1, "B"},
      {"move the last", ddMove, {"A", "B", "C"}, 2, {"A", "B"}, 1, "C"},
      {"move the only one", ddMove, {"B"}, 0, {}, -1, "B"},
  };
  left.SetMultiSelect(false);
  right.SetMultiSelect(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    Fill(left, c.left);
    // Marks the item that travels, so that finding 42 at index 1 of the target shows its data word
    // came along.
    left.SetItemData(c.current, 42);
    left.SetItemIndex(c.current);
    Fill(right, {"X"});
    right.SetItemIndex(0);
    link.SetDragDropMode(c.mode);

    EXPECT_TRUE(DragAndDrop(left, right));
    EXPECT_EQ(Texts(left), c.leftAfter);
    EXPECT_EQ(left.ItemIndex(), c.leftItemIndexAfter);
    EXPECT_EQ(Texts(right), (Lines{"X", c.travelled}));
    // X was current at 0 before the drop; the arriving item takes over as the current one.
    EXPECT_EQ(right.ItemIndex(), 1);
    EXPECT_EQ(right.ItemData(1), 42);
    EXPECT_EQ(modifications.size(), 1u);
  }
}

TEST_F(Drop, RightToLeftIsTheMirror) {
  Fill(right, {"X", "Y"});
  Select(right, {1});
  right.SetItemIndex(1);
  link.SetDragDropMode(ddMove);
  EXPECT_TRUE(DragAndDrop(right, left));
  EXPECT_EQ(Texts(left), Lines{"Y"});
  EXPECT_EQ(Texts(right), Lines{"X"});
}

TEST_F(Drop, OnlyTheOtherListOfTheSameKindIsAccepted) {
  Fill(left, {"A"});
  Select(left, {0});
  left.SetItemIndex(0);
  Fill(leftView, {"V"});
  Select(leftView, {0});
  TListBox stranger(&owner);
  Fill(stranger, {"S"});
  Select(stranger, {0});
  stranger.SetItemIndex(0);

  // The left list box, the left view and the stranger each have a selected item, so their refusals
  // come from the pairing and not from a lack of something to drop.
  EXPECT_FALSE(DragAndDrop(left, left));
  EXPECT_FALSE(DragAndDrop(right, right));
  EXPECT_FALSE(DragAndDrop(stranger, right));
  EXPECT_FALSE(DragAndDrop(leftView, right));
  EXPECT_FALSE(DragAndDrop(left, rightView));
  EXPECT_FALSE(DragAndDrop(rightView, rightView));
  EXPECT_TRUE(right.Items().Count() == 0);
  EXPECT_TRUE(rightView.Items().Count() == 0);
  EXPECT_TRUE(modifications.empty());
}

TEST_F(Drop, AListBoxWithoutACurrentItemDropsNothing) {
  Fill(left, {"A", "B"});
  Select(left, {0});
  // A stays selected, which shows that the selection alone is not enough.
  left.SetItemIndex(-1);
  EXPECT_TRUE(DragAndDrop(left, right));
  EXPECT_TRUE(right.Items().Count() == 0);
  EXPECT_TRUE(modifications.empty());
}

TEST_F(Drop, BetweenListViewsTheSelectedItemsTravelWhateverTheLinkModeSays) {
  struct Case {
    TDragDropMode mode;
    Lines leftAfter;
  };
  const Case cases[] = {{ddMove, {"A"}}, {ddCopy, {"A", "B"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode == ddMove ? "move" : "copy");
    StartOver();
    Fill(leftView, {"A", "B"});
    Select(leftView, {1});
    // The link mode is left at list boxes throughout, yet the drag between the views works.
    link.SetDragDropMode(c.mode);
    EXPECT_TRUE(DragAndDrop(leftView, rightView));
    EXPECT_EQ(Captions(leftView), c.leftAfter);
    EXPECT_EQ(Captions(rightView), Lines{"B"});
  }
  // The copy case ran last, so leftView still holds both A and B; after a move, item 1 would not
  // exist.
  leftView.Items().Item(0)->SetSelected(false);
  leftView.Items().Item(1)->SetSelected(false);
  EXPECT_TRUE(DragAndDrop(leftView, rightView));  // accepted, but nothing selected to drop
  EXPECT_EQ(Captions(rightView), Lines{"B"});
}

}  // namespace
}  // namespace quorvane
