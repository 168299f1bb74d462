#pragma once
// Deciding whether a file is a compound document with a non-empty summary stream, and reading that
// stream's properties into a TSummaryInformation.
#include <string>

#include "storage/structured_storage.h"
#include "summary/document_verdict.h"
#include "summary/summary_information.h"

namespace quorvane {

// True when FileName names an existing file (not a folder) that is a compound file whose root holds
// a non-empty summary stream; `info` then holds its properties. False otherwise: `info` is untouched
// when the file is missing or not a compound file, cleared when no non-empty summary stream was
// found. Raises EStorageError when the container cannot be opened or followed.
bool LoadSummaryInfo(const std::string& fileName, TSummaryInformation& info);
// The same, saying why a file that does not qualify was passed over.
TDocumentVerdict ReadDocumentProperties(const std::string& fileName, TSummaryInformation& info);
// The same, filling the program-wide SummaryInfo.
bool LoadSummaryInfo(const std::string& fileName);

// The part of LoadSummaryInfo that works on an already open root storage.
bool ReadSummaryStorage(TRootStorage& storage, TSummaryInformation& info);

}  // namespace quorvane
