#pragma once
// The picture of page 1 of a PDF, for text recognition.
#include <optional>

#include "ocr/gray_image.h"
#include "pdf/pdf_source.h"

namespace quorvane {

// Page 1 of `source` as a viewer shows it (its crop box, its rotation applied), in shades of gray at
// kPagePictureDotsPerInch, or at the lower resolution that keeps it within kMaxPagePicturePixels;
// read as the heading reads the page (PlanPageOne), with its images. Nothing when qpdf or poppler
// cannot read it or the page is empty. Never raises.
std::optional<TGrayImage> RenderPageOne(const TPdfSource& source);

}  // namespace quorvane
