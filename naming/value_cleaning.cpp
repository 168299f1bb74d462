#include "naming/value_cleaning.h"

#include <algorithm>

#include "naming/utf8_characters.h"

namespace quorvane {
namespace {

// C0 and C1 controls (NEL among them), DEL, and the line and paragraph separators: in a value
// each run of them becomes one space, so a title over two lines stays one name.
bool IsControlCharacter(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

}  // namespace

bool IsInvisibleCharacter(char32_t code) {
  return (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) || code == 0x2060 ||
         (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

std::string CleanValue(const std::string& value) {
  std::string spaced;
  bool afterControl = false;
  for (std::size_t at = 0; at < value.size();) {
    const TCharacter c = CharacterAt(value, at);
    if (IsControlCharacter(c.code)) {
      if (!afterControl) spaced += ' ';
      afterControl = true;
    } else if (!IsInvisibleCharacter(c.code) && !IsPrivateUseCharacter(c.code)) {
      spaced.append(value, at, c.length);
      afterControl = false;
    }
    at += c.length;
  }
  const auto keep = [](char c) { return static_cast<unsigned char>(c) > 32; };
  const auto first = std::find_if(spaced.begin(), spaced.end(), keep);
  const auto last = std::find_if(spaced.rbegin(), spaced.rend(), keep).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace quorvane
