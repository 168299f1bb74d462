#pragma once
// Texts written as one field of a tab-separated line.
#include <string>
#include <string_view>

namespace quorvane::cli {

// The text with a backslash written as "\\" and each control character (codes 0 to 31 and 127) as
// "\xHH", so that no tab or line break of a name splits a row and every row reads back exactly.
std::string TsvField(std::string_view text);

}  // namespace quorvane::cli
