#pragma once
// Pieces of JSON output.
#include <string>
#include <string_view>

namespace quorvane::cli {

// The text as a quoted JSON string: quotes, backslashes and control characters escaped, UTF-8
// passed through, bytes that are no UTF-8 replaced by U+FFFD so the line stays valid JSON. The
// text ends at a zero byte, which neither a path nor a record's text holds.
std::string JsonString(std::string_view text);

}  // namespace quorvane::cli
