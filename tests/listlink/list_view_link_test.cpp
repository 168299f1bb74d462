/*
 * Checks the link's actions on list views, whose rules differ from those of list boxes. Moving or
 * copying the selected items gives a single notice however many travel, even none, and the copies
 * arrive unselected. Moving or copying all replaces the target's items instead of appending to
 * them. The tests click linked buttons and compare captions, selection and the recorded counts.
 */
#include "tests/listlink/linked_lists.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;
using Indexes = std::vector<int>;

class ListViewLink : public LinkedLists {
 protected:
  // The base constructor has already built the link and its handler, so from here on the notices
  // record the counts of the views.
  ListViewLink() { link.SetLinkMode(lmListView); }
};

TEST_F(ListViewLink, MovingTheSelectedItemsSelectsTheItemAfterTheLastMovedOne) {
  struct Case {
    const char* name;
    Lines left;
    Indexes selected;
    Lines leftAfter;
    // The item after the last moved one: with A and C gone, D slides from index 3 to 1. If the
    // last item moved, the new last one is selected, and an emptied view has no selection.
    Indexes leftSelectedAfter;
    Lines rightAfter;
  };
  const Case cases[] = {
      {"two of four", {"A", "B", "C", "D"}, {0, 2}, {"B", "D"}, {1}, {"X", "A", "C"}},
      {"the last one", {"A", "B", "C", "D"}, {3}, {"A", "B", "C"}, {2}, {"X", "D"}},
      {"all of them", {"A", "B"}, {0, 1}, {}, {}, {"X", "A", "B"}},
      {"none: the first item becomes selected", {"A", "B"}, {}, {"A", "B"}, {0}, {"X"}},
  };
  link.SetMoveSelLR(buttons[0]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    Fill(leftView, c.left);
    Select(leftView, c.selected);
    Fill(rightView, {"X"});
    Select(rightView, {0});

    Click(*buttons[0]);
    EXPECT_EQ(Captions(leftView), c.leftAfter);
    EXPECT_EQ(SelectedIndexes(leftView), c.leftSelectedAfter);
    EXPECT_EQ(Captions(rightView), c.rightAfter);
    EXPECT_EQ(SelectedIndexes(rightView), Indexes{0});  // copies arrive unselected
    // One notice, after the removals.
    EXPECT_EQ(modifications,
              std::vector<Counts>{Counts(static_cast<int>(c.leftAfter.size()), static_cast<int>(c.rightAfter.size()))});
  }
}

TEST_F(ListViewLink, CopiedItemsCarryEverythingButTheirSelection) {
  int payload = 0;
  Fill(leftView, {"A", "B"});
  // Copying leaves the source items in place, so this pointer is still good for the second click
  // below.
  TListItem* b = leftView.Items().Item(1);
  b->AddSubItem("sub");
  b->SetData(&payload);
  b->SetImageIndex(3);
  b->SetChecked(true);
  b->SetSelected(true);
  link.SetCopySelLR(buttons[0]);
  Click(*buttons[0]);

  ASSERT_EQ(Captions(rightView), Lines{"B"});
  const TListItem* copy = rightView.Items().Item(0);
  EXPECT_EQ(copy->SubItem(0), "sub");
  // The same address, so source and copy share one payload.
  EXPECT_EQ(copy->Data(), &payload);
  EXPECT_EQ(copy->ImageIndex(), 3);
  EXPECT_TRUE(copy->Checked());
  EXPECT_FALSE(copy->Selected());
  EXPECT_EQ(SelectedIndexes(leftView), Indexes{1});
  EXPECT_EQ(modifications.size(), 1u);

  modifications.clear();
  b->SetSelected(false);
  Click(*buttons[0]);  // nothing selected: nothing added, but one notice
  EXPECT_EQ(rightView.Items().Count(), 1);
  EXPECT_EQ(modifications.size(), 1u);
}

TEST_F(ListViewLink, EachButtonActsOnTheListViewsInItsDirection) {
  struct Case {
    int button;
    Lines leftAfter;
    Lines rightAfter;
  };
  // Left A, B with B selected; right X, selected. Copying all replaces the target's items.
  const Case cases[] = {
      {0, {}, {"A", "B"}},          // MoveLR
      {1, {"X"}, {}},               // MoveRL
      {2, {"A"}, {"X", "B"}},       // MoveSelLR
      {3, {"A", "B", "X"}, {}},     // MoveSelRL
      {4, {"A", "B"}, {"A", "B"}},  // CopyLR
      {5, {"X"}, {"X"}},            // CopyRL
      {6, {"A", "B"}, {"X", "B"}},  // CopySelLR
      {7, {"A", "B", "X"}, {"X"}},  // CopySelRL
  };
  LinkEveryButton();
  for (const auto& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    StartOver();
    Fill(leftView, {"A", "B"});
    Select(leftView, {1});
    Fill(rightView, {"X"});
    Select(rightView, {0});
    Click(*buttons[static_cast<std::size_t>(c.button)]);
    EXPECT_EQ(Captions(leftView), c.leftAfter);
    EXPECT_EQ(Captions(rightView), c.rightAfter);
    // One notice per click, whether the action carries two items, as MoveLR does, or one.
    EXPECT_EQ(modifications.size(), 1u);
  }
}

TEST_F(ListViewLink, MovingAllNotifiesBeforeTheSourceIsClearedAndAnEmptySourceChangesNothing) {
  Fill(leftView, {"A", "B"});
  Fill(rightView, {"X"});
  link.SetMoveLR(buttons[0]);
  Click(*buttons[0]);
  // A count of 2 on the right shows that X was already gone at the notice, while A and B still
  // stood on the left.
  EXPECT_EQ(modifications, std::vector<Counts>{Counts(2, 2)});
  EXPECT_EQ(Captions(rightView), (Lines{"A", "B"}));

  modifications.clear();
  // The source is empty now. Since moving all replaces the target's items, the action has to stop
  // before it clears them, or A and B would be lost.
  Click(*buttons[0]);
  EXPECT_EQ(Captions(rightView), (Lines{"A", "B"}));
  EXPECT_TRUE(modifications.empty());
}

TEST_F(ListViewLink, AViewTakenAwayKeepsTheHandlersButTheButtonsNoLongerReachIt) {
  link.SetLListView(nullptr);
  EXPECT_EQ(link.LListView(), nullptr);
  // Taking the view out of the link does not unhook the drag handlers that were put on it.
  EXPECT_TRUE(leftView.OnDragOver().Assigned());
  EXPECT_TRUE(leftView.OnDragDrop().Assigned());
  Fill(rightView, {"A"});
  link.SetMoveRL(buttons[0]);
  // MoveRL now has no target, so A must stay in the right view rather than be removed from it.
  Click(*buttons[0]);
  EXPECT_EQ(Captions(rightView), Lines{"A"});
  EXPECT_TRUE(leftView.Items().Count() == 0);
  EXPECT_TRUE(modifications.empty());
}

}  // namespace
}  // namespace quorvane
