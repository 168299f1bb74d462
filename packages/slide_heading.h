#pragma once
// The heading of a PresentationML presentation (.pptx, .pptm, .potx and the strict form): the title
// of its first slide.
#include <optional>
#include <string>

#include "packages/heading_part.h"

namespace quorvane {

// The relationship id (r:id) of the first slide of the presentation part's p:sldIdLst ([ECMA-376]
// Part 1, 19.2.1.34); "" when the list is empty; nullopt when the part's root is no p:presentation.
std::optional<std::string> FirstSlideRelationshipId(const TPartFeed& presentationPart);

// The heading of a slide part, as HeadingText gives it ("" for none): the text of the first shape
// (p:sp) of the shape tree whose placeholder (p:nvPr/p:ph) has type title or ctrTitle, else of the
// first shape that holds text; paragraphs and line breaks (a:br) count as a space.
std::string SlideHeading(const TPartFeed& slidePart);

}  // namespace quorvane
