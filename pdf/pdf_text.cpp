#include "pdf/pdf_text.h"

#include <array>
#include <cstdint>

#include "platform/json_text.h"
#include "platform/text_bound.h"
#include "platform/utf8_encode.h"

namespace quorvane {
namespace {

constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// ISO 32000-2 7.9.2.2.1: a language escape is U+001B, a language (and country) code, U+001B.
constexpr char32_t kLanguageEscape = 0x1B;
constexpr char32_t kHighSurrogateLast = kLowSurrogateFirst - 1;
constexpr char32_t kUndefined = kReplacementCharacter;

constexpr bool IsPdfWhiteSpace(char32_t code) {
  return code == 0 || code == '\t' || code == '\n' || code == '\f' || code == '\r' || code == ' ';
}

// ISO 32000-1 Table D.2 where PDFDocEncoding differs from Latin-1: 0x18..0x1F and 0x80..0xA0, and
// the undefined codes.
constexpr std::array<char32_t, 8> kAccents = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
constexpr std::array<char32_t, 33> kHighSymbols = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A,     0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02,     0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, kUndefined, 0x20AC};

char32_t PdfDocCharacter(std::uint8_t byte) {
  // NUL and the white space stand for themselves (form feed too, undefined as a character but PDF
  // white space), so they end or trim the text like any other.
  if (byte == 0 || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r') return byte;
  if (byte < 0x18) return kUndefined;
  if (byte < 0x20) return kAccents[byte - 0x18u];
  if (byte == 0x7F || byte == 0xAD) return kUndefined;
  if (byte >= 0x80 && byte <= 0xA0) return kHighSymbols[byte - 0x80u];
  return byte;
}

// Collects decoded characters: drops the white space at the start, holds back the white space
// seen last until a character follows it, and ends at a NUL or at the bound.
class TTextBuilder {
 public:
  // False once nothing more will be kept.
  bool Add(char32_t code) {
    if (code == 0) return over_ = false;
    if (IsPdfWhiteSpace(code)) {
      // White space beyond the bound could never be kept.
      if (!text_.empty() && pendingSpace_.size() < kMaxPropertyTextBytes) AppendUtf8(pendingSpace_, code);
      return true;
    }
    std::string& piece = pendingSpace_;
    AppendUtf8(piece, code);
    over_ = !AppendWithinBound(text_, piece, kMaxPropertyTextBytes);
    piece.clear();
    return !over_;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  std::string pendingSpace_;
  bool over_ = false;
};

void DecodeUtf16Be(std::string_view bytes, TTextBuilder& out) {
  const auto unitAt = [&](std::size_t at) {
    return static_cast<char32_t>(static_cast<std::uint8_t>(bytes[at]) << 8 | static_cast<std::uint8_t>(bytes[at + 1]));
  };
  bool inEscape = false;
  std::size_t at = 0;
  for (; at + 2 <= bytes.size(); at += 2) {
    char32_t code = unitAt(at);
    if (code == kLanguageEscape) {
      inEscape = !inEscape;
      continue;
    }
    if (inEscape) continue;
    if (code >= kHighSurrogateFirst && code <= kHighSurrogateLast && at + 4 <= bytes.size() &&
        unitAt(at + 2) >= kLowSurrogateFirst && unitAt(at + 2) <= kLowSurrogateLast) {
      code = 0x10000 + ((code - kHighSurrogateFirst) << 10) + (unitAt(at + 2) - kLowSurrogateFirst);
      at += 2;
    } else if (code >= kHighSurrogateFirst && code <= kLowSurrogateLast) {
      code = kReplacementCharacter;
    }
    if (!out.Add(code)) return;
  }
  if (at < bytes.size()) out.Add(kReplacementCharacter);  // the odd last byte
}

void DecodeUtf8(std::string_view bytes, TTextBuilder& out) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(bytes, at);
    char32_t code = kReplacementCharacter;
    if (length == 0) {
      ++at;
    } else {
      code = static_cast<std::uint8_t>(bytes[at]) & (length == 1 ? 0x7Fu : 0xFFu >> (length + 1));
      for (std::size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<std::uint8_t>(bytes[at + i]) & 0x3Fu);
      at += length;
    }
    if (!out.Add(code)) return;
  }
}

void DecodePdfDoc(std::string_view bytes, TTextBuilder& out) {
  for (const char byte : bytes) {
    if (!out.Add(PdfDocCharacter(static_cast<std::uint8_t>(byte)))) return;
  }
}

}  // namespace

std::string PdfTextToUtf8(std::string_view raw) {
  TTextBuilder out;
  if (raw.starts_with(kUtf16BeMark)) {
    DecodeUtf16Be(raw.substr(kUtf16BeMark.size()), out);
  } else if (raw.starts_with(kUtf8Mark)) {
    DecodeUtf8(raw.substr(kUtf8Mark.size()), out);
  } else {
    DecodePdfDoc(raw, out);
  }
  return out.Take();
}

}  // namespace quorvane
