#include "naming/value_cleaning.h"

#include <algorithm>
#include <optional>

#include "naming/utf8_characters.h"

namespace quorvane {
namespace {

// C0 and C1 controls (NEL among them), DEL, and the line and paragraph separators: in a value
// each run of them becomes one space, so a title over two lines stays one name.
bool IsControlCharacter(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

bool IsDroppedFromValues(char32_t code) {
  return IsInvisibleCharacter(code) || IsPrivateUseCharacter(code) || IsControlCharacter(code);
}

// The character that ends `text` when its last bytes, 2 to 4 of them, make a well-formed one.
std::optional<TCharacter> CharacterAtEnd(std::string_view text) {
  for (std::size_t length = 2; length <= 4 && length <= text.size(); ++length) {
    const TCharacter c = CharacterAt(text, text.size() - length);
    if (c.code != kNoCharacter && c.length == length) return c;
  }
  return std::nullopt;
}

}  // namespace

bool IsInvisibleCharacter(char32_t code) {
  return (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) || code == 0x2060 ||
         (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

std::string WithoutCharacters(std::string_view text, bool (*dropped)(char32_t code)) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    const TCharacter c = CharacterAt(text, at);
    if (!dropped(c.code)) {
      kept.append(text, at, c.length);
      // A byte that starts no character may end one begun by such bytes before a character that
      // went: that one goes too, or taking characters away would make them.
      if (c.code == kNoCharacter) {
        const std::optional<TCharacter> made = CharacterAtEnd(kept);
        if (made && dropped(made->code)) kept.resize(kept.size() - made->length);
      }
    }
    at += c.length;
  }
  return kept;
}

std::string CleanValue(const std::string& value) {
  std::string spaced;
  bool afterControl = false;
  for (std::size_t at = 0; at < value.size();) {
    const TCharacter c = CharacterAt(value, at);
    if (IsControlCharacter(c.code)) {
      if (!afterControl) spaced += ' ';
      afterControl = true;
    } else {
      spaced.append(value, at, c.length);
      afterControl = false;
    }
    at += c.length;
  }
  spaced = WithoutCharacters(spaced, IsDroppedFromValues);
  const auto keep = [](char c) { return static_cast<unsigned char>(c) > 32; };
  const auto first = std::find_if(spaced.begin(), spaced.end(), keep);
  const auto last = std::find_if(spaced.rbegin(), spaced.rend(), keep).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace quorvane
