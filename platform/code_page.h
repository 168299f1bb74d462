#pragma once
// Texts stored in a Windows or Mac code page (or UTF-16LE), turned into UTF-8.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quorvane {

constexpr std::uint16_t kCodePageWindowsLatin1 = 1252;
constexpr std::uint16_t kCodePageUtf16 = 1200;
constexpr std::uint16_t kCodePageUtf8 = 65001;

// Decodes texts of one code page. A code page the system cannot decode falls back to 1252.
class TCodePageDecoder {
 public:
  explicit TCodePageDecoder(std::uint16_t codePage);
  ~TCodePageDecoder();
  TCodePageDecoder(const TCodePageDecoder&) = delete;
  TCodePageDecoder& operator=(const TCodePageDecoder&) = delete;

  // The code page actually used (1252 after a fallback).
  std::uint16_t CodePage() const { return codePage_; }
  // Bytes per code unit: 2 for UTF-16, else 1.
  std::size_t UnitSize() const { return codePage_ == kCodePageUtf16 ? 2 : 1; }

  // The UTF-8 form of the text up to its first zero code unit; every byte that does not decode
  // (and an incomplete character at the end) becomes U+FFFD.
  std::string ToUtf8(std::span<const std::uint8_t> text);

 private:
  std::uint16_t codePage_;
  bool asciiPassesThrough_;  // bytes below 0x80 are ASCII characters in this code page
  void* converter_;          // iconv_t
};

// The length in bytes of the text before its first zero code unit (all of it when there is none).
std::size_t TerminatedLength(std::span<const std::uint8_t> text, std::size_t unitSize);

}  // namespace quorvane
