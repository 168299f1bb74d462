/*
 * Escapes the backslash too, so a real tab becomes \x09 while the typed characters \x09 become
 * \\x09, and the two stay distinct.
 */
#include "tools/tsv_text.h"

#include <cstdio>

namespace quorvane::cli {

std::string TsvField(std::string_view text) {
  std::string field;
  field.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\') {
      field += "\\\\";
    } else if (code < 32 || code == 127) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      field += escaped;
    } else {
      field += c;
    }
  }
  return field;
}

}  // namespace quorvane::cli
