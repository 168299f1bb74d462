#pragma once
// Gives every line of a list the same height in pixels, as a list box's item height does, whatever
// the font would ask for.
class QAbstractItemView;

namespace quorvane {

void SetItemHeight(QAbstractItemView& view, int height);

}  // namespace quorvane
