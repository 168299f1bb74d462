#include "tools/json_text.h"

#include <cstdio>

#include "platform/code_page.h"

namespace quorvane::cli {

std::string JsonString(std::string_view text) {
  TCodePageDecoder utf8(kCodePageUtf8);
  const std::string valid = utf8.ToUtf8({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  std::string out = "\"";
  for (const char c : valid) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace quorvane::cli
