/*
 * Wraps the byte source as TPdfBytes and leaves the reading to qpdf's side.
 */
#include "pdf/pdf_reader.h"

#include "pdf/pdf_source_bytes.h"
#include "pdf/qpdf_reading.h"

namespace quorvane {

TPdfReading ReadPdf(std::shared_ptr<ByteSource> source, const std::string& name) {
  return ReadPdfWithQpdf(PdfBytesOf(std::move(source)), name);
}

}  // namespace quorvane
