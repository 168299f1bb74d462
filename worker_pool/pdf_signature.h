#pragma once
// Whether a file's first bytes make it a PDF.
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvane {

// How far into a file the "%PDF-" marker may start: readers accept junk before it.
constexpr std::size_t kPdfSignatureWindow = 1024;

// True when "%PDF-" lies within the first kPdfSignatureWindow bytes of `first`.
bool HasPdfSignature(std::span<const std::uint8_t> first);

}  // namespace quorvane
