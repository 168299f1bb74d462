/*
 * Makes the text valid UTF-8 first, then escapes it byte by byte and adds the quotes; the bytes of
 * multi-byte characters count as no control characters and pass through.
 */
#include "tools/json_text.h"

#include "platform/code_page.h"
#include "tools/text_escape.h"

namespace quorvane::cli {
namespace {

bool EscapeForJson(char byte, std::string& out) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return true;
    case '\\':
      out += "\\\\";
      return true;
    case '\n':
      out += "\\n";
      return true;
    case '\r':
      out += "\\r";
      return true;
    case '\t':
      out += "\\t";
      return true;
    default:
      if (!IsControlCharacter(byte)) return false;
      AppendHexEscape(out, "\\u00", byte);
      return true;
  }
}

}  // namespace

std::string JsonString(std::string_view text) {
  TCodePageDecoder utf8(kCodePageUtf8);
  const std::string valid = utf8.ToUtf8({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  return "\"" + Escaped(valid, EscapeForJson) + "\"";
}

}  // namespace quorvane::cli
