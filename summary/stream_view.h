#pragma once
// Random access to a storage stream through pieces that are read from the stream at most once, so
// the many small reads of a property set cost one stream read per piece.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "storage/structured_storage.h"

namespace quorvane {

class TStreamView {
 public:
  explicit TStreamView(TStorageStream& stream);

  std::uint64_t Size() const { return size_; }
  // Copies out.size() bytes from `position`; false when any of them lies past the end of the stream.
  bool ReadAt(std::uint64_t position, std::span<std::uint8_t> out);
  // The bytes of a text of `count` bytes at `position` up to its first zero code unit, copying
  // nothing after that unit. False when the text runs past the end of the stream.
  bool ReadText(std::uint64_t position, std::uint64_t count, std::size_t unitSize, std::vector<std::uint8_t>& text);

 private:
  static constexpr std::uint64_t kPieceSize = 4096;
  const std::vector<std::uint8_t>& Piece(std::uint64_t index);
  // The bytes from `position` to the end of what its piece delivered. Empty for a byte the stream
  // claims but did not deliver (its chain breaks before it): the stream is then asked for that byte
  // alone, which raises the stream's error when it has one.
  std::span<const std::uint8_t> DeliveredFrom(std::uint64_t position);

  TStorageStream& stream_;
  std::uint64_t size_;
  std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> pieces_;
  // The piece used last: nearly every read of a small stream falls into the same one.
  std::uint64_t lastIndex_ = 0;
  const std::vector<std::uint8_t>* last_ = nullptr;
};

}  // namespace quorvane
