#pragma once
// The heading of a scanned page: the heading rule over the lines text recognition reads in its
// picture.
#include <string>
#include <vector>

#include "ocr/recognised_lines.h"
#include "pdf/pdf_source.h"

namespace quorvane {

// The heading of a page from the lines recognised in its picture at `dotsPerInch`: HeadingOfLines
// over the lines of confidence 60 or more that hold at least three letters, a line's size being
// its row height in points; sizes within a tenth of each other are the same size, since a row's
// height is measured in whole pixels on an uneven scan.
std::string RecognisedHeading(const std::vector<TRecognisedLine>& lines, int dotsPerInch);

// The heading of page 1 of `source` as text recognition reads its picture (RenderPageOne,
// RecogniseLines); "" when it cannot be rendered or nothing in it counts. Never raises.
std::string ScannedPageHeading(const TPdfSource& source);

}  // namespace quorvane
