/*
 * Writes arbitrary bytes as a quoted JSON string that can be turned back into the same bytes.
 * AppendJsonString copies plain runs whole and asks Utf8SequenceLength about each other position:
 * a length lets the sequence stand or be escaped as one character, and 0 makes that single byte a
 * lone surrogate escape. JsonString is the same encoder with a string of its own.
 */
#include "platform/json_text.h"

#include <cstdio>

namespace quorvane {
namespace {

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

void AppendUnitEscape(std::string& out, std::uint32_t unit) {
  char escaped[8];
  // A unit of at most 0xFFFF gives six characters, which fit with the terminating zero.
  std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
  out += escaped;
}

// The short escape JSON has for a character, or 0.
char ShortEscape(char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    default:
      return 0;
  }
}

// Characters written as they are, whatever follows them: printable ASCII but the quote and the backslash.
bool IsPlain(char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // The smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  std::uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // The bytes ED B2 80 would decode to U+DC80, the very unit that stands for a raw byte 80, so
  // accepting them would make decoding ambiguous.
  const bool surrogate = code >= kHighSurrogateFirst && code <= kLowSurrogateLast;
  if (code < least || code > kLastCodePoint || surrogate) return 0;
  return length;
}

void AppendJsonString(std::string& out, std::string_view bytes) {
  out += '"';
  for (std::size_t at = 0; at < bytes.size();) {
    // Runs of plain characters, the most of most texts, go in one append.
    std::size_t plain = at;
    while (plain < bytes.size() && IsPlain(bytes[plain])) ++plain;
    if (plain > at) {
      out.append(bytes.substr(at, plain - at));
      at = plain;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(bytes, at);
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (length == 0) {
      AppendUnitEscape(out, kEscapedByteBase + byte);
    } else if (const char escape = ShortEscape(bytes[at]); escape != 0) {
      out += '\\';
      out += escape;
    } else if (byte < 0x20) {
      AppendUnitEscape(out, byte);
    } else {
      out.append(bytes.substr(at, length));
    }
    at += length == 0 ? 1 : length;
  }
  out += '"';
}

std::string JsonString(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  AppendJsonString(out, bytes);
  return out;
}

}  // namespace quorvane
