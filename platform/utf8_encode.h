#pragma once
// Writing Unicode characters as UTF-8.
#include <string>

namespace quorvane {

// What a byte or code unit that stands for no character becomes.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends `code` (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace quorvane
