#pragma once

namespace quorvane {

// Throws std::out_of_range unless 0 <= index < count.
void CheckListIndex(int index, int count);

}  // namespace quorvane
