#include "tools/text_escape.h"

#include <cstdio>

#include "platform/file_paths.h"

namespace quorvane::cli {
namespace {

constexpr char kDelete = '\x7f';

}  // namespace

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
    // A backslash is doubled where it can be part of a name; on Windows it only ever separates the
    // names of a path and prints as itself.
    if (byte == '\\' && !IsPathSeparator(byte)) {
      out += "\\\\";
    } else if (IsControlCharacter(byte) || byte == kDelete) {
      AppendHexEscape(out, "\\x", byte);
    } else {
      return false;
    }
    return true;
  });
}

}  // namespace quorvane::cli
