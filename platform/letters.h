#pragma once
// Which characters are letters, the same on every system and whatever the locale.
namespace quorvane {

// Whether `code` is a letter or a mark written on one (Unicode's general categories L and M, so a
// word of Devanagari or of accents written apart counts whole).
bool IsLetter(char32_t code);

}  // namespace quorvane
