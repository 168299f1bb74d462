#pragma once
// Texts on the tool's line-based output.
#include <string>

namespace quorvane::cli {

// The text with every control character written as \xHH: a title or a path holding tabs and line
// breaks can then split no row and no column.
std::string Printable(const std::string& text);

}  // namespace quorvane::cli
