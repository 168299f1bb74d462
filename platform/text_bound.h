#pragma once
// The bound every reader keeps a property's text to, and cutting UTF-8 texts to a number of bytes
// without splitting a character.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// The most bytes of UTF-8 kept from one property's text, whatever the document claims. It bounds
// the memory one document can take and the names made from its texts.
constexpr std::size_t kMaxPropertyTextBytes = 64 * 1024;

// The length of the longest start of the UTF-8 `text` that is at most `bound` bytes long and does
// not end inside a character.
std::size_t FittingLength(std::string_view text, std::size_t bound);

// Appends as much of the UTF-8 `text` to `kept` as fits within `bound` bytes, never splitting a
// character; false when not all of it fitted.
bool AppendWithinBound(std::string& kept, std::string_view text, std::size_t bound);

}  // namespace quorvane
