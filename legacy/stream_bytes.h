#pragma once
// Checked reads of byte ranges from a stream whose every offset and length comes from the file.
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/structured_storage.h"

namespace quorvane {

// The `length` bytes at `offset` of the stream, or nothing when they do not all lie inside it or
// its chain breaks before the last of them.
std::optional<std::vector<std::uint8_t>> StreamBytes(TStorageStream& stream, std::uint64_t offset,
                                                     std::uint64_t length);

// As many of the `length` bytes at `offset` as can be read: fewer where the stream ends or its
// chain breaks, none when `offset` is past the end.
std::vector<std::uint8_t> StreamBytesUpTo(TStorageStream& stream, std::uint64_t offset, std::uint64_t length);

}  // namespace quorvane
