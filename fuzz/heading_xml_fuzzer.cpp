// Fuzzes the XML heading readers alone: the same bytes as a styles part and a WordprocessingML main
// part, a presentation part and a slide, and an OpenDocument styles part, content part and flat
// file. Nothing may escape, and every heading must be what HeadingText promises: valid UTF-8, one
// line of at most 120 characters without spaces at its ends.
#include <cstdint>
#include <span>

#include "fuzz/heading_checks.h"
#include "packages/odf_heading.h"
#include "packages/slide_heading.h"
#include "packages/word_heading.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const char> xml(reinterpret_cast<const char*>(data), size);
  const TPartFeed part = PartOfBytes(xml);
  if (const auto heading = WordDocumentHeading(part, TitleStyleIds(part))) CheckHeading(*heading);
  FirstSlideRelationshipId(part);
  CheckHeading(SlideHeading(part));
  const TPartFeed parts[] = {part, part};
  CheckHeading(OdfHeading(std::span(parts).first(1)));
  CheckHeading(OdfHeading(parts));
  return 0;
}
