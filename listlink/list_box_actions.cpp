/*
 * Copies and moves lines between two list boxes. Single and selected lines pass through
 * AppendCopy, while CopyAllItems hands over the whole list at once. The moves copy first and
 * delete from the source afterwards.
 */
#include "listlink/list_actions.h"
#include "listlink/removal_walk.h"

namespace quorvane {
namespace {

// Appends line `index` of the source to the target and makes it the target's current item.
void AppendCopy(TListBox& source, TListBox& target, int index) {
  const std::intptr_t data = source.ItemData(index);
  const int added = target.Items().Add(source.Items().Strings(index));
  target.SetItemData(added, data);
  target.SetItemIndex(added);
  if (target.MultiSelect()) target.SetSelected(added, true);
}

}  // namespace

void CopyItem(TListBox& source, TListBox& target, int index, const ModifiedNotice& modified) {
  AppendCopy(source, target, index);
  modified();
}

void MoveCurrentItem(TListBox& source, TListBox& target, const ModifiedNotice& modified) {
  int current = source.ItemIndex();
  AppendCopy(source, target, current);
  source.Items().Delete(current);
  const int count = source.Items().Count();
  // With three items and the last one moved, 2 becomes 1. When the only item was moved, it becomes
  // -1, which stands for no current item.
  if (current >= count) current = count - 1;
  source.SetItemIndex(current);
  if (source.MultiSelect() && count > 0) source.SetSelected(current, true);
  modified();
}

void CopySelectedItems(TListBox& source, TListBox& target, const ModifiedNotice& modified) {
  const int count = source.Items().Count();
  for (int i = 0; i < count; ++i) {
    if (source.Selected(i)) CopyItem(source, target, i, modified);
  }
}

void MoveSelectedItems(TListBox& source, TListBox& target, const ModifiedNotice& modified) {
  if (source.Items().Count() == 0) return;
  // All copies are made before anything is deleted, so a notice that throws leaves every source
  // item in place.
  CopySelectedItems(source, target, modified);
  const int next = RemoveSelected([&] { return source.Items().Count(); }, [&](int i) { return source.Selected(i); },
                                  [&](int i) { source.Items().Delete(i); });
  // A negative result leaves the focus untouched.
  if (next >= 0) source.SetItemIndex(next);
}

void CopyAllItems(TListBox& source, TListBox& target, const ModifiedNotice& modified) {
  if (source.Items().Count() == 0) return;
  target.Items().AddStrings(source.Items());
  modified();
}

}  // namespace quorvane
