#include "summary/stream_view.h"

#include <algorithm>

#include "platform/code_page.h"

namespace quorvane {

TStreamView::TStreamView(TStorageStream& stream) : stream_(stream), size_(stream.Size()) {}

const std::vector<std::uint8_t>& TStreamView::Piece(std::uint64_t index) {
  if (last_ != nullptr && lastIndex_ == index) return *last_;
  auto found = pieces_.find(index);
  if (found == pieces_.end()) {
    const std::uint64_t start = index * kPieceSize;
    std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min(kPieceSize, size_ - start)));
    stream_.Seek(start);
    // A stream that delivers less than its size claims ends where its bytes end.
    piece.resize(stream_.Read(piece.data(), piece.size()));
    found = pieces_.emplace(index, std::move(piece)).first;
  }
  lastIndex_ = index;
  last_ = &found->second;
  return *last_;
}

bool TStreamView::ReadAt(std::uint64_t position, std::span<std::uint8_t> out) {
  if (position > size_ || out.size() > size_ - position) return false;
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = position + done;
    const auto& piece = Piece(at / kPieceSize);
    const std::uint64_t offset = at % kPieceSize;
    if (offset >= piece.size()) return false;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size() - offset, out.size() - done));
    std::copy_n(piece.begin() + static_cast<std::ptrdiff_t>(offset), take, out.begin() + static_cast<std::ptrdiff_t>(done));
    done += take;
  }
  return true;
}

bool TStreamView::ReadText(std::uint64_t position, std::uint64_t count, std::size_t unitSize,
                           std::vector<std::uint8_t>& text) {
  if (position > size_ || count > size_ - position) return false;
  text.clear();
  std::size_t scanned = 0;  // whole code units already known to be non-zero
  while (text.size() < count) {
    const std::uint64_t at = position + text.size();
    const auto& piece = Piece(at / kPieceSize);
    const std::uint64_t offset = at % kPieceSize;
    if (offset >= piece.size()) return false;
    const std::uint64_t take = std::min<std::uint64_t>(piece.size() - offset, count - text.size());
    text.insert(text.end(), piece.begin() + static_cast<std::ptrdiff_t>(offset),
                piece.begin() + static_cast<std::ptrdiff_t>(offset + take));
    const auto fresh = std::span<const std::uint8_t>(text).subspan(scanned);
    const std::size_t length = TerminatedLength(fresh, unitSize);
    if (length < fresh.size()) {
      text.resize(scanned + length);
      return true;
    }
    scanned += fresh.size() - fresh.size() % unitSize;
  }
  return true;
}

}  // namespace quorvane
