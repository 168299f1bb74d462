// Fuzzes the XML heading readers alone: the same bytes as a styles part and a WordprocessingML main
// part, a presentation part and a slide, and an OpenDocument styles part, content part and flat
// file. Nothing may escape, and every heading must be what HeadingText promises: valid UTF-8, one
// line of at most 120 characters without spaces at its ends.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "packages/odf_heading.h"
#include "packages/slide_heading.h"
#include "packages/word_heading.h"
#include "platform/heading_text.h"

using namespace quorvane;

namespace {

void CheckHeading(const std::string& heading) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < heading.size();) {
    const auto lead = static_cast<std::uint8_t>(heading[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > heading.size() || lead < 0x20 || lead == 0x7F) std::abort();
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<std::uint8_t>(heading[i + k]) & 0xC0) != 0x80) std::abort();
    }
    i += length;
    ++characters;
  }
  if (characters > kMaxHeadingCharacters) std::abort();
  if (!heading.empty() && (heading.front() == ' ' || heading.back() == ' ')) std::abort();
  if (heading.find("  ") != std::string::npos) std::abort();
}

}  // namespace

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
