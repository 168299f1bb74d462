/*
 * Maps each document format to a string literal, so the returned view stays valid for the whole
 * run.
 */
#include "summary/document_format.h"

namespace quorvane {

std::string_view FormatName(TDocumentFormat format) {
  switch (format) {
    case TDocumentFormat::Cfb:
      return "cfb";
    case TDocumentFormat::Ooxml:
      return "ooxml";
    case TDocumentFormat::Odf:
      return "odf";
    case TDocumentFormat::FlatOdf:
      return "flat-odf";
    case TDocumentFormat::OfficeXml:
      return "office-xml";
    case TDocumentFormat::Pdf:
      return "pdf";
  }
  // Reached only by a value outside the enumerators.
  return "cfb";
}

}  // namespace quorvane
