#include "listlink/removal_walk.h"

namespace quorvane {

int RemoveSelected(const std::function<int()>& count, const std::function<bool(int)>& selected,
                   const std::function<void(int)>& remove) {
  int position = 0;
  int lastRemoved = 0;
  while (position < count()) {
    if (selected(position)) {
      // The item that moves up into this position is looked at next.
      remove(position);
      lastRemoved = position;
    } else {
      ++position;
    }
  }
  if (lastRemoved >= count()) --lastRemoved;
  return lastRemoved;
}

}  // namespace quorvane
