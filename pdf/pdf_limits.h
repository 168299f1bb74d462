#pragma once
// The bounds the PDF reader keeps to, whatever a file claims about itself.
#include <cstddef>

#include "packages/package_limits.h"

namespace quorvane {

// The most bytes of a decoded XMP packet that are read, as for a package's properties part: a
// longer packet is read up to there (what is complete before the cut counts).
constexpr std::size_t kMaxXmpPacketBytes = kMaxPropertiesPartBytes;

}  // namespace quorvane
