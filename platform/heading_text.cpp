#include "platform/heading_text.h"

#include <vector>

#include "platform/utf8_encode.h"

namespace quorvane {
namespace {

// Unicode's White_Space property, and the C0 and C1 controls.
bool IsSpaceOrControl(char32_t code) {
  if (code <= 0x20 || (code >= 0x7F && code <= 0xA0)) return true;
  return code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F ||
         code == 0x205F || code == 0x3000;
}

// Soft hyphen, zero-width space and joiners, word joiner, zero-width no-break space (the BOM), and
// the private-use characters: what a font without a Unicode map draws there shows nothing readable.
bool IsDropped(char32_t code) {
  return code == 0xAD || (code >= 0x200B && code <= 0x200D) || code == 0x2060 || code == 0xFEFF ||
         (code >= 0xE000 && code <= 0xF8FF) || code >= 0xF0000;
}

// The letters of the ligatures U+FB00..U+FB06 (ff, fi, fl, ffi, ffl, long s t, st).
std::string_view LigatureLetters(char32_t code) {
  constexpr std::string_view kLetters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
  return code >= 0xFB00 && code <= 0xFB06 ? kLetters[code - 0xFB00] : std::string_view();
}

// The characters of the text with every run of space made one ' ' and none at either end.
std::vector<char32_t> OneLine(std::string_view utf8) {
  std::vector<char32_t> line;
  bool spacePending = false;
  for (const char32_t code : Utf8CodePoints(utf8)) {
    if (IsSpaceOrControl(code)) {
      spacePending = !line.empty();
      continue;
    }
    if (IsDropped(code)) continue;
    if (spacePending) line.push_back(U' ');
    spacePending = false;
    const std::string_view letters = LigatureLetters(code);
    if (letters.empty()) {
      line.push_back(code);
    } else {
      line.insert(line.end(), letters.begin(), letters.end());
    }
  }
  return line;
}

}  // namespace

std::string HeadingText(std::string_view utf8) {
  std::vector<char32_t> line = OneLine(utf8);
  if (line.size() > kMaxHeadingCharacters) {
    std::size_t cut = kMaxHeadingCharacters;
    if (line[cut] != U' ') {
      // The last space within the first 120 ends the last whole word; none: the word is cut.
      std::size_t space = cut;
      while (space > 0 && line[space - 1] != U' ') --space;
      if (space > 0) cut = space - 1;
    }
    line.resize(cut);
  }
  std::string text;
  for (const char32_t code : line) AppendUtf8(text, code);
  return text;
}

}  // namespace quorvane
