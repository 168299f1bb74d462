/*
 * Escaped walks the bytes and leaves each decision to a rule; PlainText supplies the rule for
 * control characters.
 */
#include "tools/text_escape.h"

#include <cstdio>

namespace quorvane::cli {

std::string Escaped(std::string_view text, EscapeRule rule) {
  std::string out;
  out.reserve(text.size());
  for (const char byte : text) {
    if (!rule(byte, out)) out += byte;
  }
  return out;
}

void AppendHexEscape(std::string& out, std::string_view prefix, char byte) {
  char hex[3];
  // Without the cast, a signed char holding 0xe9 would widen to ffffffe9 and be cut to "ff".
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
  out += prefix;
  out += hex;
}

std::string PlainText(std::string_view text) {
  return Escaped(text, [](char byte, std::string& out) {
    if (!IsControlCharacter(byte)) return false;
    AppendHexEscape(out, "\\x", byte);
    return true;
  });
}

}  // namespace quorvane::cli
