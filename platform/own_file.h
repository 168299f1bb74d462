#pragma once
// Small files of the program's own beside its journals: written whole in place of the last version,
// read back only when they are the user's own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Writes `text` to "<path>.new", readable and writable by the user only, and renames it over
// `path`, so that a reader finds the old text or the new, whole; false when that fails.
bool ReplaceOwnFile(const std::string& path, std::string_view text);
// The bytes of the user's own regular file at `path` (no link followed) from one read of at most
// `maxBytes` + 1 bytes; nullopt when there is none or it cannot be read.
std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t maxBytes);

}  // namespace quorvane
