#pragma once
// The heading of a Word 97 (or later) document.
#include <string>

#include "storage/structured_storage.h"

namespace quorvane {

// "" when the storage holds no Word 97 document. May raise EStorageError.
std::string ReadWordHeading(TRootStorage& storage);

}  // namespace quorvane
