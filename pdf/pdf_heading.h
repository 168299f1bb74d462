#pragma once
// The heading of a PDF: the title a reader sees on its first page.
#include <string>

namespace quorvane {

// The heading of page 1 of the PDF at `fileName`, as HeadingText gives it; "" when the page has
// no upright text line of three letters or more, or the file cannot be read. Never raises.
std::string ReadPdfHeading(const std::string& fileName);

}  // namespace quorvane
