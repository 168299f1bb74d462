/*
 * Searches the start of the data for the PDF marker, comparing byte by byte.
 */
#include "worker_pool/pdf_signature.h"

#include <algorithm>
#include <string_view>

namespace quorvane {

bool HasPdfSignature(std::span<const std::uint8_t> first) {
  constexpr std::string_view kMarker = "%PDF-";
  // The min keeps first() within short or empty input. A marker must fit whole: at offset 1019 it
  // does, at 1020 not.
  const std::span<const std::uint8_t> window = first.first(std::min(first.size(), kPdfSignatureWindow));
  return std::search(window.begin(), window.end(), kMarker.begin(), kMarker.end(),
                     [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); }) != window.end();
}

}  // namespace quorvane
