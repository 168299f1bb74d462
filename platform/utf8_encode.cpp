/*
 * Converts between code points and UTF-8: encoding appends to the caller's string, while decoding
 * leaves the check of each sequence to Utf8SequenceLength and only gathers the bits itself.
 */
#include "platform/utf8_encode.h"

#include <cstdint>

#include "platform/json_text.h"

namespace quorvane {

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::u32string Utf8CodePoints(std::string_view utf8) {
  std::u32string codes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = Utf8SequenceLength(utf8, at);
    if (length == 0) {
      codes.push_back(kReplacementCharacter);
      // Only one byte is skipped, so a character that starts right after it is still found.
      ++at;
      continue;
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(utf8[at + i]); };
    // The lead byte of a longer sequence keeps its low 7 - length bits. For E2 82 AC the mask is
    // 0x0F, so code goes 0x2, 0x82, 0x20AC.
    char32_t code = length == 1 ? byte(0) : byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3Fu);
    codes.push_back(code);
    at += length;
  }
  return codes;
}

}  // namespace quorvane
