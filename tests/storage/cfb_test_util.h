#pragma once
// Shared steps of the compound-file reader tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "storage/structured_storage.h"

namespace quorvane {

inline std::unique_ptr<TRootStorage> OpenBytes(std::vector<std::uint8_t> bytes) {
  return OpenRootStorage(std::make_shared<MemoryByteSource>(std::move(bytes)));
}

// Reads the stream from its current position to the end, `chunk` bytes at a time.
inline std::vector<std::uint8_t> ReadRest(TStorageStream& stream, std::size_t chunk = 1000) {
  std::vector<std::uint8_t> all;
  std::vector<std::uint8_t> buffer(chunk);
  while (std::size_t got = stream.Read(buffer.data(), buffer.size()))
    all.insert(all.end(), buffer.begin(), buffer.begin() + got);
  return all;
}

// Distinct bytes, so that a sector read from the wrong place shows.
inline std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 251 + seed) & 0xFF);
  return bytes;
}

}  // namespace quorvane
