#pragma once
// The bytes qpdf's side of the room reads, from a byte source or a PDF source (C++17, for the files
// that include qpdf's headers).
#include <memory>

#include "pdf/pdf_bytes.h"
#include "pdf/pdf_source.h"

namespace quorvane {

class ByteSource;

std::shared_ptr<TPdfBytes> PdfBytesOf(std::shared_ptr<ByteSource> source);

// A file is opened here: raises EStorageError when the system refuses it. Bytes in memory must
// outlive what is returned.
std::shared_ptr<TPdfBytes> PdfBytesOf(const TPdfSource& source);

}  // namespace quorvane
