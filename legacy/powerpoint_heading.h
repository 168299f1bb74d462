#pragma once
// The heading of a PowerPoint 97 (or later) presentation: on the first slide of the live document,
// the text of its title placeholder (a text of type Title or CenterTitle) in the slide's drawing,
// else in the slide's entry of the slide list; without one, the first text of the drawing.
#include <cstddef>
#include <string>

#include "storage/structured_storage.h"

namespace quorvane {

// The most bytes of stored text read for one heading; a text that would pass it does not count.
inline constexpr std::size_t kMaxPowerPointTextBytes = 1024 * 1024;

// The heading as HeadingText gives it; "" when the storage holds no PowerPoint 97 presentation, an
// encrypted one, or one whose first slide has no text. May raise EStorageError.
std::string ReadPowerPointHeading(TRootStorage& storage);

}  // namespace quorvane
