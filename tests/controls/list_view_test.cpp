/*
 * Checks the items of a list view: copying one or all of them, deleting them, finding the selected
 * one and holding back redraws. An item is made by its view's Items() and filled through setters;
 * Assign copies its contents, but its selection stays behind. The view and its items have to agree
 * at all times, so an item deleted directly also disappears from its view. Updates are counted,
 * and an Assign of the whole collection runs inside an update of its own.
 */
#include "controls/list_view.h"
#include "tests/support_qt/list_contents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

TListItem* AddItem(TListView& view, const std::string& caption) {
  // The item belongs to the view from the start; callers use the pointer only to fill it or delete
  // it.
  TListItem* item = view.Items().Add();
  item->SetCaption(caption);
  return item;
}

TEST(ListView, AssigningAnItemCopiesEverythingButSelection) {
  TListView view(nullptr);
  view.SetMultiSelect(true);
  int payload = 0;
  TListItem* source = AddItem(view, "source");
  source->AddSubItem("one");
  // An empty sub-item keeps its place; if it were skipped, "three" would move up to index 1.
  source->AddSubItem("");
  source->AddSubItem("three");
  source->SetData(&payload);
  source->SetImageIndex(4);
  source->SetIndent(2);
  source->SetOverlayIndex(1);
  source->SetStateIndex(3);
  source->SetChecked(true);
  source->SetSelected(true);

  // The copy starts with four sub-items and the source has three, so assigning must also remove
  // what is left over and not just overwrite.
  TListItem* copy = AddItem(view, "old");
  copy->AddSubItem("a");
  copy->AddSubItem("b");
  copy->AddSubItem("c");
  copy->AddSubItem("d");
  copy->Assign(*source);

  EXPECT_EQ(copy->Caption(), "source");
  ASSERT_EQ(copy->SubItemCount(), 3);
  EXPECT_EQ(copy->SubItem(0), "one");
  EXPECT_EQ(copy->SubItem(1), "");
  EXPECT_EQ(copy->SubItem(2), "three");
  // The caption is in column 0 and sub-item i in column i + 1, so the fourth sub-item was in
  // column 4.
  EXPECT_EQ(copy->text(4), QString());  // the old fourth sub-item is gone from the row
  EXPECT_EQ(copy->Data(), &payload);
  EXPECT_EQ(copy->ImageIndex(), 4);
  EXPECT_EQ(copy->Indent(), 2);
  EXPECT_EQ(copy->OverlayIndex(), 1);
  EXPECT_EQ(copy->StateIndex(), 3);
  EXPECT_TRUE(copy->Checked());
  EXPECT_FALSE(copy->Selected());
  EXPECT_THROW(copy->SubItem(3), std::out_of_range);
}

TEST(ListView, AssigningItemsReplacesTheTargetsItems) {
  TListView source(nullptr);
  AddItem(source, "A")->AddSubItem("a");
  AddItem(source, "B")->SetSelected(true);
  TListView target(nullptr);
  AddItem(target, "X");

  target.Items().Assign(source.Items());
  EXPECT_EQ(Captions(target), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(target.Items().Item(0)->SubItem(0), "a");
  EXPECT_EQ(target.Selected(), nullptr);

  // Assigning a collection to itself must keep the items; clearing the target before reading the
  // source would leave nothing to copy.
  target.Items().Assign(target.Items());
  EXPECT_EQ(Captions(target), (std::vector<std::string>{"A", "B"}));
}

TEST(ListView, FreeingAnItemRemovesItFromItsView) {
  TListView view(nullptr);
  AddItem(view, "A");
  delete AddItem(view, "B");
  AddItem(view, "C");
  EXPECT_EQ(Captions(view), (std::vector<std::string>{"A", "C"}));
  view.Items().Clear();
  EXPECT_EQ(view.Items().Count(), 0);
  EXPECT_THROW(view.Items().Item(0), std::out_of_range);
}

TEST(ListView, SelectedIsTheFirstSelectedItemInRowOrder) {
  for (const bool multiSelect : {false, true}) {
    SCOPED_TRACE(multiSelect ? "multi-select" : "single-select");
    TListView view(nullptr);
    view.SetMultiSelect(multiSelect);
    TListItem* a = AddItem(view, "A");
    TListItem* b = AddItem(view, "B");
    TListItem* c = AddItem(view, "C");
    EXPECT_EQ(view.Selected(), nullptr);

    // C, in row 2, is selected before B, in row 1. With multi-select both stay selected and B
    // comes first by row; with single-select B replaces C. Selected() gives B either way.
    view.SetSelected(c);
    view.SetSelected(b);
    EXPECT_EQ(view.Selected(), b);
    EXPECT_EQ(c->Selected(), multiSelect);  // one selected item at most in a single-select view
    EXPECT_FALSE(a->Selected());

    view.SetSelected(nullptr);
    EXPECT_EQ(view.Selected(), nullptr);
  }
}

TEST(ListView, UpdatesNestAndOnlyTheOutermostEndRedraws) {
  TListView source(nullptr);
  AddItem(source, "A");
  TListView view(nullptr);
  // The depth goes to 1 here, to 2 and back to 1 inside Assign, so drawing stays off until
  // EndUpdate brings it to 0.
  view.Items().BeginUpdate();
  view.Items().Assign(source.Items());  // begins and ends an update of its own
  EXPECT_FALSE(view.Tree().updatesEnabled());
  view.Items().EndUpdate();
  EXPECT_TRUE(view.Tree().updatesEnabled());
  // The depth must stop at 0. If it fell to -1, the next BeginUpdate would only bring it back to 0
  // and drawing would stay on during that update.
  view.Items().EndUpdate();  // one end too many changes nothing
  view.Items().BeginUpdate();
  EXPECT_FALSE(view.Tree().updatesEnabled());
  view.Items().EndUpdate();
  EXPECT_EQ(Captions(view), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace quorvane
