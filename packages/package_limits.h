#pragma once
// The bounds the package reader keeps to, whatever a package claims about itself.
#include <cstddef>

namespace quorvane {

// The most bytes read from one properties part inside a zip (the core, app, relationships or meta
// part); a larger part raises the storage error instead of being read.
constexpr std::size_t kMaxPropertiesPartBytes = 4 * 1024 * 1024;
// The most text kept from one property element. A flat ODF file is read as a stream, so this is
// what bounds memory when one of its properties is huge.
constexpr std::size_t kMaxPropertyTextBytes = 64 * 1024;
// A flat ODF file is fed to the XML parser in pieces of this size.
constexpr std::size_t kXmlPieceBytes = 64 * 1024;
// The first bytes that tell a compound file, a zip and anything else apart.
constexpr std::size_t kSignatureBytes = 8;

}  // namespace quorvane
