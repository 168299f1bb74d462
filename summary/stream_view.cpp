/*
 * Serves reads at any position from cached 4096-byte pieces of a stream. ReadAt and ReadText check
 * the range first, then loop over DeliveredFrom, which finds the right piece through Piece and
 * returns the part from the position on. The view moves the stream's position, so nobody else
 * should rely on it meanwhile.
 */
#include "summary/stream_view.h"

#include <algorithm>
#include <cstring>

#include "platform/code_page.h"

namespace quorvane {

TStreamView::TStreamView(TStorageStream& stream) : stream_(stream), size_(stream.Size()) {}

const std::vector<std::uint8_t>& TStreamView::Piece(std::uint64_t index) {
  if (last_ != nullptr && lastIndex_ == index) return *last_;
  auto found = pieces_.find(index);
  if (found == pieces_.end()) {
    const std::uint64_t start = index * kPieceSize;
    // The last piece is shorter: in a stream of 10000 bytes, piece 2 starts at 8192 and holds
    // 1808. Callers must ask only for positions inside the stream, or the subtraction wraps.
    std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min(kPieceSize, size_ - start)));
    stream_.Seek(start);
    // A stream may deliver less than its size claims: its bytes end there unless a later read,
    // which needs them, finds out why (DeliveredFrom).
    piece.resize(stream_.Read(piece.data(), piece.size()));
    found = pieces_.emplace(index, std::move(piece)).first;
  }
  lastIndex_ = index;
  // Pointers to values in an unordered_map survive rehashing, and pieces are never erased, so this
  // stays valid as others are added.
  last_ = &found->second;
  return *last_;
}

std::span<const std::uint8_t> TStreamView::DeliveredFrom(std::uint64_t position) {
  const std::vector<std::uint8_t>& piece = Piece(position / kPieceSize);
  const auto offset = static_cast<std::size_t>(position % kPieceSize);
  if (offset < piece.size()) return std::span(piece).subspan(offset);
  std::uint8_t probe = 0;
  stream_.Seek(position);
  stream_.Read(&probe, 1);
  return {};
}

// The range is compared by subtraction because position plus length could overflow. On false,
// `out` may already be partly filled.
bool TStreamView::ReadAt(std::uint64_t position, std::span<std::uint8_t> out) {
  if (position > size_ || out.size() > size_ - position) return false;
  while (!out.empty()) {
    const std::span<const std::uint8_t> delivered = DeliveredFrom(position);
    if (delivered.empty()) return false;
    const std::size_t take = std::min(delivered.size(), out.size());
    std::memcpy(out.data(), delivered.data(), take);
    out = out.subspan(take);
    position += take;
  }
  return true;
}

bool TStreamView::ReadText(std::uint64_t position, std::uint64_t count, std::size_t unitSize,
                           std::vector<std::uint8_t>& text) {
  if (position > size_ || count > size_ - position) return false;
  text.clear();
  std::size_t scanned = 0;  // whole code units already known to be non-zero
  while (text.size() < count) {
    const std::span<const std::uint8_t> delivered = DeliveredFrom(position + text.size());
    if (delivered.empty()) return false;
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(delivered.size(), count - text.size()));
    text.insert(text.end(), delivered.begin(), delivered.begin() + static_cast<std::ptrdiff_t>(take));
    const auto fresh = std::span<const std::uint8_t>(text).subspan(scanned);
    const std::size_t length = TerminatedLength(fresh, unitSize);
    if (length < fresh.size()) {
      text.resize(scanned + length);
      return true;
    }
    // A code unit split between two pieces is scanned again once complete: with 2-byte units and
    // 3995 fresh bytes, scanned grows by 3994 and the odd byte waits for its other half.
    scanned += fresh.size() - fresh.size() % unitSize;
  }
  return true;
}

}  // namespace quorvane
