#pragma once
// Page 1 of a PDF without its annotations, for the text of the page's own content. poppler lays out
// the appearance of every annotation and form field with the page (and makes one for an annotation
// that has none), and its C++ interface cannot leave them out; so when page 1 has annotations that
// draw or the document has a form, qpdf copies that page alone, without them, into a PDF of its own.
#include <optional>
#include <string>

#include "pdf/pdf_source.h"

namespace quorvane {

// The bytes of a one-page PDF holding page 1 of `source` without its annotations (with the optional
// content settings of the document, which decide what shows, and without its form), or nullopt
// when the document has no form and page 1 no annotation that draws (a link without an appearance
// draws nothing), or qpdf cannot read the file: then the file is read as it is. Never raises.
std::optional<std::string> PageOneWithoutAnnotations(const TPdfSource& source);

}  // namespace quorvane
