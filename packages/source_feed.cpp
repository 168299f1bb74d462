/*
 * Reads a source from its start into one reused buffer and passes each piece on, so a piece's
 * bytes hold only until onPiece returns.
 */
#include "packages/source_feed.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "packages/package_limits.h"

namespace quorvane {

void FeedSourceStart(ByteSource& source, std::size_t limit,
                     const std::function<bool(std::span<const char> piece, bool last)>& onPiece) {
  std::vector<std::uint8_t> piece(kXmlPieceBytes);
  std::uint64_t position = 0;
  while (position < limit) {
    const std::size_t wanted = std::min<std::uint64_t>(piece.size(), limit - position);
    const std::size_t count = source.ReadAt(position, std::span(piece).first(wanted));
    position += count;
    // Stays false when the limit cuts the file short; an empty source gives one empty piece with
    // last set.
    const bool last = position >= source.Size();
    if (!onPiece({reinterpret_cast<const char*>(piece.data()), count}, last) || last || count == 0) break;
  }
}

}  // namespace quorvane
