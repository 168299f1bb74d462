#pragma once
// The heading of a PDF: the title a reader sees on its first page.
#include <string>

#include "platform/heading_options.h"

namespace quorvane {

// The heading of page 1 of the PDF at `fileName`, as HeadingText gives it; "" when the page has
// no upright text line of three letters or more that counts as a heading, or the file cannot be
// read. With `options.readScannedPages`, a page without such a line is read by text recognition
// (ScannedPageHeading); without it nothing is rendered. Never raises.
std::string ReadPdfHeading(const std::string& fileName, const THeadingOptions& options = {});

}  // namespace quorvane
