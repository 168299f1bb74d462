#pragma once
// Writing Unicode characters as UTF-8, and reading them back.
#include <string>
#include <string_view>

namespace quorvane {

// What a byte or code unit that stands for no character becomes.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends `code` (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// The characters of `utf8`, each byte that starts no well-formed character as U+FFFD.
std::u32string Utf8CodePoints(std::string_view utf8);

}  // namespace quorvane
