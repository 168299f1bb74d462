#pragma once
// The heading a reader sees on a page, chosen from its words by size and place.
#include <string>

#include "pdf/page_words.h"

namespace quorvane {

// The page's upright lines (words turned by a quarter turn or more, and words whose middle lies
// outside the crop box, do not count) that hold at least three letters; a line's size is the font
// size of most of its characters. The heading is the topmost line in the largest size, joined with
// the lines of the same size (within 0.5 pt) that follow it directly below and overlap it
// horizontally; when no line is larger than the size of most of the page's characters, it is the
// topmost line. The lines' texts are joined with a space; a text that CountsAsHeading refuses is
// passed over, and the rule runs again without its lines (HeadingOfLines). As HeadingText gives
// it; "" when no line counts.
std::string PageHeading(const TPageWords& page);

}  // namespace quorvane
