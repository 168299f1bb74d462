#pragma once
// Walking a UTF-8 text one character at a time, tolerant of bytes that start no character.
#include <cstddef>
#include <string_view>

namespace quorvane {

// One character of a UTF-8 text: its code point and its length in bytes. A byte that starts no
// well-formed character stands for itself, with a code point no character has.
struct TCharacter {
  char32_t code;
  std::size_t length;
};
inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The character that starts at byte `at` (which must be inside `text`).
TCharacter CharacterAt(std::string_view text, std::size_t at);

// Private-use characters (U+E000 to U+F8FF, planes 15 and 16): symbol fonts map their glyphs
// there, and without that font they show as boxes.
bool IsPrivateUseCharacter(char32_t code);

}  // namespace quorvane
