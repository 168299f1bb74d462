#include "platform/unicode_class.h"

#include <windows.h>

namespace quorvane {
namespace {

// The character's CT_CTYPE1 bits; a character past the Basic Multilingual Plane is given as its
// surrogate pair, whose class Windows takes from the pair's first unit.
WORD Classes(char32_t code) {
  wchar_t units[2];
  int count = 1;
  if (code < 0x10000) {
    units[0] = static_cast<wchar_t>(code);
  } else {
    units[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    count = 2;
  }
  WORD types[2] = {0, 0};
  if (!GetStringTypeW(CT_CTYPE1, units, count, types)) return 0;
  return types[0];
}

}  // namespace

bool IsUnicodeSpace(char32_t code) { return (Classes(code) & C1_SPACE) != 0; }

bool IsUnicodeLetter(char32_t code) { return (Classes(code) & C1_ALPHA) != 0; }

}  // namespace quorvane

namespace quorvane {

// Windows maps the Basic Multilingual Plane's characters; the few cased ones past it stay as they are.
char32_t UnicodeLower(char32_t code) {
  if (code >= 0x10000 || (code >= 0xD800 && code <= 0xDFFF)) return code;
  wchar_t unit = static_cast<wchar_t>(code);
  CharLowerBuffW(&unit, 1);
  return static_cast<char32_t>(unit);
}

}  // namespace quorvane
