/*
 * Decodes UTF-8 by its lead byte; a stray byte or cut-off sequence gets length 1, so a caller's
 * walk moves on.
 */
#include "naming/utf8_characters.h"

namespace quorvane {

TCharacter CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() - at < length) return {kNoCharacter, 1};
  // The mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4: C3 A9 starts as 3, then 3 << 6 | 0x29
  // gives 0xE9.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {kNoCharacter, 1};
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  return {code, length};
}

bool IsPrivateUseCharacter(char32_t code) {
  return (code >= 0xE000 && code <= 0xF8FF) || (code >= 0xF0000 && code <= 0x10FFFF);
}

}  // namespace quorvane
