#pragma once

#include <functional>

namespace quorvane {

// Deletes every selected item of a list, front to back, and returns the index of the item that
// should become current: the one that followed the last deleted item, the new last item when the
// last deleted one was at the end, the first item when none was deleted, or -1 when the list is
// now empty.
int RemoveSelected(const std::function<int()>& count, const std::function<bool(int)>& selected,
                   const std::function<void(int)>& remove);

}  // namespace quorvane
