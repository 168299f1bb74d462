#pragma once
// The heading of a PowerPoint 97 (or later) presentation.
#include <string>

#include "storage/structured_storage.h"

namespace quorvane {

// "" when the storage holds no PowerPoint 97 presentation. May raise EStorageError.
std::string ReadPowerPointHeading(TRootStorage& storage);

}  // namespace quorvane
