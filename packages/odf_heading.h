#pragma once
// The heading of an OpenDocument text (.odt, .ott, flat .fodt), presentation (.odp, .otp, flat
// .fodp) or spreadsheet (.ods, .ots, flat .fods); the body's first child decides which, never the
// file's name.
#include <span>
#include <string>

#include "packages/heading_part.h"

namespace quorvane {

// The heading of the parts of one document, read in this order: a package's styles.xml, then its
// content.xml; a flat file is its only part. As HeadingText gives it, "" for none or for any other
// kind of document.
//
// Text: in office:body/office:text, the first non-empty text:p or text:h whose paragraph style or
// one of its parent styles is named "Title" (in any case), else the first non-empty one; text:s,
// text:tab and text:line-break count as a space; notes, annotations, tracked changes and drawing
// shapes are no text.
// Presentation: on the first draw:page, the text of the first draw:frame with
// presentation:class="title" that holds text, else of the first frame (or draw:custom-shape, which
// holds its paragraphs itself) that holds text; its paragraphs count as a space; the page's notes
// are not looked at. A paragraph or frame that CountsAsHeading refuses is passed over.
// Spreadsheet: OdfSheetHeading of the last part.
std::string OdfHeading(std::span<const TPartFeed> parts);

}  // namespace quorvane
