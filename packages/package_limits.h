#pragma once
// The bounds the package reader keeps to, whatever a package claims about itself.
#include <cstddef>

#include "platform/text_bound.h"

namespace quorvane {

// The most bytes read from one properties part inside a zip (the core, app, relationships or meta
// part); a larger part raises the storage error instead of being read.
constexpr std::size_t kMaxPropertiesPartBytes = 4 * 1024 * 1024;
// A flat ODF file is fed to the XML parser in pieces of this size.
constexpr std::size_t kXmlPieceBytes = 64 * 1024;
// The first bytes that tell a compound file, a zip and anything else apart.
constexpr std::size_t kSignatureBytes = 8;

}  // namespace quorvane
