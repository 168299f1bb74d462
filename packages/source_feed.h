#pragma once
// Reading the start of a file as the XML parser takes it: a piece at a time, never more than a
// bound, whatever the file's size.
#include <cstddef>
#include <functional>
#include <span>

#include "storage/byte_source.h"

namespace quorvane {

// Hands the first `limit` bytes of `source` to `onPiece` in pieces of kXmlPieceBytes until it
// returns false; `last` is true for the piece that ends the file within the limit. Raises the
// source's EStorageError.
void FeedSourceStart(ByteSource& source, std::size_t limit,
                     const std::function<bool(std::span<const char> piece, bool last)>& onPiece);

}  // namespace quorvane
