#pragma once
// The qpdf side of the PDF reader (C++17, as every file that includes qpdf's headers).
#include <memory>
#include <string>

#include "pdf/pdf_bytes.h"
#include "pdf/pdf_properties.h"

namespace quorvane {

// ReadPdf's work, on the bytes of the PDF.
TPdfReading ReadPdfWithQpdf(const std::shared_ptr<TPdfBytes>& bytes, const std::string& name);

}  // namespace quorvane
