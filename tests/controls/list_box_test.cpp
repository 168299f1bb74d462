#include "controls/list_box.h"
#include "tests/support_qt/list_contents.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(target.ItemData(0), 0);
  EXPECT_EQ(target.ItemData(1), 11);
  EXPECT_EQ(target.ItemData(2), -22);

  target.Items().AddStrings(target.Items());
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"X", "A", "B", "X", "A", "B"}));
  EXPECT_EQ(target.ItemData(5), -22);

  target.Items().Delete(1);
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"X", "B", "X", "A", "B"}));
  target.Items().Clear();
  EXPECT_EQ(target.Items().Count(), 0);
}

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

TEST(ListBox, WrapsAListFromTheFormWithoutTakingItOver) {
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
