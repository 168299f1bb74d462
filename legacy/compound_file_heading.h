#pragma once
// The heading of a compound file: the title a reader sees on a Word document's first page, a
// presentation's first slide or a workbook's first sheet.
#include <string>

#include "storage/structured_storage.h"

namespace quorvane {

// The heading of a Word 97 (or later) document, a PowerPoint 97 (or later) presentation or an
// Excel 97 (or later) workbook, as HeadingText gives it; "" for every other compound file, for one without a heading,
// and for one whose text cannot be followed. Never raises.
std::string ReadCompoundFileHeading(TRootStorage& storage);

}  // namespace quorvane
