#pragma once
// The properties of a PDF, read through qpdf: the document information dictionary of the newest
// trailer (ISO 32000-1 14.3.3), else the catalog's XMP metadata (14.3.2), and the page tree's count.
#include <memory>
#include <string>

#include "pdf/pdf_properties.h"
#include "storage/byte_source.h"

namespace quorvane {

// Reads the PDF that `source` holds (`name` names it in messages). A damaged cross-reference that
// qpdf repairs counts as opened; every standard security handler is opened with the empty user
// password. Nothing reaches stderr. Raises EStorageError (kCorrupt) with a message naming what is
// wrong when the file cannot be opened as a PDF at all.
TPdfReading ReadPdf(std::shared_ptr<ByteSource> source, const std::string& name);

}  // namespace quorvane
