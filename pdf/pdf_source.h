#pragma once
// Where a PDF's bytes are: a file (read as the libraries need it, never whole into memory) or a
// buffer in memory (a copy made on the way, a fuzzer's input).
#include <span>
#include <string>
#include <variant>

namespace quorvane {

using TPdfSource = std::variant<std::string, std::span<const char>>;

}  // namespace quorvane
