#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace quorvane {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
const auto kNoConverter = reinterpret_cast<iconv_t>(-1);

#ifdef _WIN32
// Windows converts every code page by its number (platform/windows/iconv).
std::string ConverterName(std::uint16_t codePage) { return "CP" + std::to_string(codePage); }
#else
// The system's converter name of a code page; Windows numbers its IBM-derived and own pages as
// the system's CPnnn converters do, the others are named here.
std::string ConverterName(std::uint16_t codePage) {
  switch (codePage) {
    case kCodePageUtf8:
      return "UTF-8";
    case kCodePageUtf16:
      return "UTF-16LE";
    case 1201:
      return "UTF-16BE";
    case 1361:
      return "JOHAB";
    case 10000:
      return "MACINTOSH";
    case 10001:
      return "SHIFT_JIS";
    case 10002:
      return "BIG5";
    case 10003:
      return "EUC-KR";
    case 10007:
      return "MAC-CYRILLIC";
    case 10008:
      return "EUC-CN";
    case 10017:
      return "MACUKRAINIAN";
    case 10029:
      return "MAC-CENTRALEUROPE";
    case 10079:
      return "MAC-IS";
    case 20127:
      return "ASCII";
    case 20866:
      return "KOI8-R";
    case 20932:
      return "EUC-JP";
    case 21866:
      return "KOI8-U";
    case 28591:
      return "ISO-8859-1";
    case 28592:
      return "ISO-8859-2";
    case 28593:
      return "ISO-8859-3";
    case 28594:
      return "ISO-8859-4";
    case 28595:
      return "ISO-8859-5";
    case 28596:
      return "ISO-8859-6";
    case 28597:
      return "ISO-8859-7";
    case 28598:
      return "ISO-8859-8";
    case 28599:
      return "ISO-8859-9";
    case 28603:
      return "ISO-8859-13";
    case 28605:
      return "ISO-8859-15";
    case 50220:
      return "ISO-2022-JP";
    case 51932:
      return "EUC-JP";
    case 51949:
      return "EUC-KR";
    case 54936:
      return "GB18030";
    default: {
      const std::string number = std::to_string(codePage);
      return "CP" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number;  // CP037
    }
  }
}
#endif

// Code pages whose bytes below 0x80 are always the ASCII characters (no shift states, no EBCDIC),
// so a text made only of such bytes needs no conversion.
bool AsciiPassesThrough(std::uint16_t codePage) {
  switch (codePage) {
    case 437:
    case 850:
    case 852:
    case 866:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 10000:
    case 20127:
    case 54936:
    case kCodePageUtf8:
      return true;
    default:
      return (codePage >= 1250 && codePage <= 1258) || (codePage >= 28591 && codePage <= 28605);
  }
}

iconv_t OpenConverter(std::uint16_t codePage) { return iconv_open("UTF-8", ConverterName(codePage).c_str()); }

}  // namespace

std::size_t TerminatedLength(std::span<const std::uint8_t> text, std::size_t unitSize) {
  if (text.empty()) return 0;
  if (unitSize == 1) {
    const void* zero = std::memchr(text.data(), 0, text.size());
    return zero == nullptr ? text.size()
                           : static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - text.data());
  }
  const std::size_t whole = text.size() - text.size() % unitSize;
  for (std::size_t at = 0; at < whole; at += unitSize) {
    bool zero = true;
    for (std::size_t i = 0; i < unitSize; ++i) zero = zero && text[at + i] == 0;
    if (zero) return at;
  }
  return text.size();
}

// A code page whose ASCII passes through is one the system knows; were it missing, its 1252
// fallback passes ASCII through as well, so the answer holds before the converter is opened.
TCodePageDecoder::TCodePageDecoder(std::uint16_t codePage)
    : codePage_(codePage), asciiPassesThrough_(AsciiPassesThrough(codePage)) {}

std::uint16_t TCodePageDecoder::CodePage() {
  Converter();
  return codePage_;
}

void* TCodePageDecoder::Converter() {
  if (opened_) return converter_;
  opened_ = true;
  iconv_t converter = OpenConverter(codePage_);
  if (converter == kNoConverter) {
    codePage_ = kCodePageWindowsLatin1;
    asciiPassesThrough_ = true;
    converter = OpenConverter(codePage_);
  }
  converter_ = converter == kNoConverter ? nullptr : converter;
  return converter_;
}

TCodePageDecoder::~TCodePageDecoder() {
  if (converter_ != nullptr) iconv_close(static_cast<iconv_t>(converter_));
}

std::string TCodePageDecoder::ToUtf8(std::span<const std::uint8_t> text) {
  text = text.first(TerminatedLength(text, UnitSize()));
  if (asciiPassesThrough_ && std::all_of(text.begin(), text.end(), [](std::uint8_t b) { return b < 0x80; })) {
    return std::string(text.begin(), text.end());
  }
  std::string result;
  if (Converter() == nullptr) {  // the system has no converter at all: keep what is plain ASCII
    for (const std::uint8_t byte : text) {
      if (byte < 0x80)
        result += static_cast<char>(byte);
      else
        result += kReplacementCharacter;
    }
    return result;
  }
  const auto converter = static_cast<iconv_t>(converter_);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
  std::size_t inLeft = text.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const bool failed = iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
    const int error = failed ? errno : 0;
    result.append(buffer, static_cast<std::size_t>(out - buffer));
    if (error == EILSEQ || error == EINVAL) {
      // A bad or incomplete character: one code unit becomes U+FFFD, decoding goes on after it.
      result += kReplacementCharacter;
      const std::size_t skip = inLeft < UnitSize() ? inLeft : UnitSize();
      in += skip;
      inLeft -= skip;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    } else if (failed && error != E2BIG) {
      break;
    }
  }
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(converter, nullptr, nullptr, &out, &outLeft);  // the end of a shift sequence
  result.append(buffer, static_cast<std::size_t>(out - buffer));
  return result;
}

}  // namespace quorvane
