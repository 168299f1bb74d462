#include "legacy/stream_bytes.h"

#include <algorithm>

namespace quorvane {

std::vector<std::uint8_t> StreamBytesUpTo(TStorageStream& stream, std::uint64_t offset, std::uint64_t length) {
  const std::uint64_t size = stream.Size();
  std::vector<std::uint8_t> bytes(offset >= size ? 0 : static_cast<std::size_t>(std::min(length, size - offset)));
  std::size_t got = 0;
  try {
    stream.Seek(offset);
    // Every turn reads at least one byte, so the loop ends within bytes.size() turns.
    while (got < bytes.size()) {
      const std::size_t read = stream.Read(bytes.data() + got, bytes.size() - got);
      if (read == 0) break;
      got += read;
    }
  } catch (const EStorageError&) {
    // the chain breaks here: the bytes before the break are all there is
  }
  bytes.resize(got);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> StreamBytes(TStorageStream& stream, std::uint64_t offset,
                                                     std::uint64_t length) {
  if (offset > stream.Size() || stream.Size() - offset < length) return std::nullopt;
  std::vector<std::uint8_t> bytes = StreamBytesUpTo(stream, offset, length);
  if (bytes.size() < length) return std::nullopt;
  return bytes;
}

}  // namespace quorvane
