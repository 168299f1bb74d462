/*
 * Refuses every copy, naming both objects' classes through virtual ClassName.
 */
#include "platform/persistent.h"

namespace quorvane {

void TPersistent::Assign(const TPersistent& source) {
  throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

}  // namespace quorvane
