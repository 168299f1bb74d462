#pragma once
// Reading the properties of one summary-information stream (an OLE property set) into the record.
#include "storage/structured_storage.h"
#include "summary/summary_information.h"

namespace quorvane {

// Stores every property of the stream's first section that the record keeps, texts decoded from
// the section's code page into UTF-8. A stream shorter than its offsets and counts claim is read
// up to the first value that would run past its end; what was stored before that stays. Time and
// memory are bounded by the stream's size. Raises EStorageError when the stream cannot be read.
void ParseSummaryStream(TStorageStream& stream, TSummaryInformation& info);
// The same for a document-summary stream: Category, Manager and Company from its first section.
void ParseDocumentSummaryStream(TStorageStream& stream, TSummaryInformation& info);

}  // namespace quorvane
