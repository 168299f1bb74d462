#include "pdf/pdf_heading.h"

namespace quorvane {

std::string ReadPdfHeading(const std::string&) { return {}; }  // PLACEHOLDER: being written

}  // namespace quorvane
