/*
 * Copies a text byte by byte, writing each byte below 32 as four characters, so a tab becomes
 * \x09; bytes from 128 up pass unchanged.
 */
#include "tools/printable.h"

#include <cstdio>

namespace quorvane::cli {

std::string Printable(const std::string& text) {
  std::string printable;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 32) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
      printable += escaped;
    } else {
      printable += c;
    }
  }
  return printable;
}

}  // namespace quorvane::cli
