#pragma once
// Deciding whether a file is a document whose properties can name it, and reading them into a
// TSummaryInformation. The first bytes pick the reader, never the extension: a compound file with a
// non-empty summary stream, an OOXML or OpenDocument package (zip), a PDF ("%PDF-" within its first
// 1024 bytes), or a flat ODF file (XML).
#include <string>

#include "storage/structured_storage.h"
#include "summary/document_format.h"
#include "summary/document_verdict.h"
#include "summary/summary_information.h"

namespace quorvane {

struct TDocumentReading {
  TDocumentVerdict verdict;
  TDocumentFormat format;  // meaningful when the document qualifies
};

// Qualifies when FileName names an existing file (not a folder) that is a compound file whose root
// holds a non-empty summary stream, an office package with a non-empty properties part, a flat
// ODF file with office:meta, or a PDF that opens; `info` then holds its properties. Otherwise `info`
// is untouched when the file is missing or no document (NotFound, Folder, NotADocument: any other
// zip or XML file included), cleared when the document has no properties to read
// (NoSummaryProperties: no non-empty summary stream, a package whose properties part is missing or
// empty, a flat ODF file without office:meta) or they need a password (NeedsPassword: a PDF that
// does not open with the empty user password or uses the public-key handler, an OpenDocument
// package whose manifest encrypts meta.xml, a compound file holding an encrypted OOXML package and
// no summary stream). Raises EStorageError when the container cannot be opened or followed: a
// damaged compound file, a zip whose central directory cannot be read, a properties part that
// cannot be inflated or is larger than 4 MiB, a file that starts like a PDF but cannot be opened.
TDocumentReading ReadDocumentAndFormat(const std::string& fileName, TSummaryInformation& info);
// The verdict alone.
TDocumentVerdict ReadDocumentProperties(const std::string& fileName, TSummaryInformation& info);
// True when the file qualifies.
bool LoadSummaryInfo(const std::string& fileName, TSummaryInformation& info);
// The same, filling the program-wide SummaryInfo.
bool LoadSummaryInfo(const std::string& fileName);

// The part of LoadSummaryInfo that works on an already open root storage.
bool ReadSummaryStorage(TRootStorage& storage, TSummaryInformation& info);

}  // namespace quorvane
