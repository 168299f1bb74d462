#pragma once
// What every heading a reader gives must be, whatever the bytes: what HeadingText promises.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/heading_text.h"

namespace quorvane {

// Aborts unless `heading` is valid UTF-8 without control characters, at most 120 characters, with
// no space at its ends and no two spaces together.
inline void CheckHeading(const std::string& heading) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < heading.size();) {
    const auto lead = static_cast<std::uint8_t>(heading[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > heading.size() || lead < 0x20 || lead == 0x7F) std::abort();
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<std::uint8_t>(heading[i + k]) & 0xC0) != 0x80) std::abort();
    }
    i += length;
    ++characters;
  }
  if (characters > kMaxHeadingCharacters) std::abort();
  if (!heading.empty() && (heading.front() == ' ' || heading.back() == ' ')) std::abort();
  if (heading.find("  ") != std::string::npos) std::abort();
}

}  // namespace quorvane
