#pragma once

#include "controls/list_box.h"
#include "controls/list_view.h"

#include <functional>

namespace quorvane {

// Told each time an action has added items to a list; what it raises stops the action, which
// keeps what it has done so far.
using ModifiedNotice = std::function<void()>;

// What the list link does to a pair of lists. Items always land at the end of the target, in the
// order in which they stand in the source. An action on an empty source does nothing at all.

// List boxes. Every copied line keeps its data word, becomes the target's current item and, in a
// multi-select target, is selected too (lines selected there before stay selected); the notice
// comes once per copied line.
void CopyItem(TListBox& source, TListBox& target, int index, const ModifiedNotice& modified);
// The source's current item moves; the item after it (or the new last one) becomes current.
void MoveCurrentItem(TListBox& source, TListBox& target, const ModifiedNotice& modified);
void CopySelectedItems(TListBox& source, TListBox& target, const ModifiedNotice& modified);
// Afterwards the source's focus is on the item that followed the last moved one (or on the new
// last item); when nothing was selected, on the first item. No source item is selected.
void MoveSelectedItems(TListBox& source, TListBox& target, const ModifiedNotice& modified);
// The target keeps its own lines; one notice.
void CopyAllItems(TListBox& source, TListBox& target, const ModifiedNotice& modified);

// List views: one notice per action, after it is done, even when nothing was selected.
void CopySelectedItems(TListView& source, TListView& target, const ModifiedNotice& modified);
// Afterwards the item that followed the last moved one (or the new last item) is selected; when
// nothing was selected, the first item.
void MoveSelectedItems(TListView& source, TListView& target, const ModifiedNotice& modified);
// The target ends up holding copies of exactly the source's items.
void CopyAllItems(TListView& source, TListView& target, const ModifiedNotice& modified);

// Both kinds: CopyAllItems, then the source is cleared; so the notice comes while the items
// still stand in both lists.
template <typename List>
void MoveAllItems(List& source, List& target, const ModifiedNotice& modified) {
  if (source.Items().Count() == 0) return;
  CopyAllItems(source, target, modified);
  source.Items().Clear();
}

}  // namespace quorvane
