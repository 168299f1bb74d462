#include "legacy/stream_bytes.h"

namespace quorvane {

std::optional<std::vector<std::uint8_t>> StreamBytes(TStorageStream& stream, std::uint64_t offset,
                                                     std::uint64_t length) {
  const std::uint64_t size = stream.Size();
  if (offset > size || size - offset < length) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  try {
    stream.Seek(offset);
    std::size_t got = 0;
    while (got < bytes.size()) {
      const std::size_t read = stream.Read(bytes.data() + got, bytes.size() - got);
      if (read == 0) return std::nullopt;  // every call advances, so this loop ends within `length` calls
      got += read;
    }
  } catch (const EStorageError&) {
    return std::nullopt;  // the chain breaks inside the range: its bytes cannot be had
  }
  return bytes;
}

}  // namespace quorvane
