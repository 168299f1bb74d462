/*
 * Copies or moves items from one list view to another, then calls modified. An empty source leaves
 * both views alone and sends no notice.
 */
#include "listlink/list_actions.h"
#include "listlink/removal_walk.h"

namespace quorvane {
namespace {

void AppendSelectedCopies(TListView& source, TListView& target) {
  const int count = source.Items().Count();
  for (int i = 0; i < count; ++i) {
    const TListItem& item = *source.Items().Item(i);
    if (item.Selected()) target.Items().Add()->Assign(item);
  }
}

}  // namespace

void CopySelectedItems(TListView& source, TListView& target, const ModifiedNotice& modified) {
  if (source.Items().Count() == 0) return;
  AppendSelectedCopies(source, target);
  modified();
}

void MoveSelectedItems(TListView& source, TListView& target, const ModifiedNotice& modified) {
  if (source.Items().Count() == 0) return;
  // The copies are made while the originals still exist; deleting first would leave nothing to
  // assign from.
  AppendSelectedCopies(source, target);
  TListItems& items = source.Items();
  const int next = RemoveSelected([&] { return items.Count(); }, [&](int i) { return items.Item(i)->Selected(); },
                                  [&](int i) { delete items.Item(i); });
  // With B and C selected in A, B, C, D, both deletions happen at index 1 and next is 1, where D
  // now stands. It is -1 when the source was emptied, and there is nothing to select.
  if (next >= 0) {
    TListItem* current = items.Item(next);
    source.SetSelected(current);
    current->SetSelected(true);
  }
  modified();
}

void CopyAllItems(TListView& source, TListView& target, const ModifiedNotice& modified) {
  if (source.Items().Count() == 0) return;
  target.Items().Assign(source.Items());
  modified();
}

}  // namespace quorvane
