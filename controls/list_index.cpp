/*
 * Guards list accesses by turning a bad index into an exception naming it.
 */
#include "controls/list_index.h"

#include <stdexcept>
#include <string>

namespace quorvane {

void CheckListIndex(int index, int count) {
  if (index < 0 || index >= count) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace quorvane
