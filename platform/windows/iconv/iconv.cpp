// iconv over MultiByteToWideChar / WideCharToMultiByte. Encodings: "UTF-8", "UTF-16LE", "UTF-16BE",
// "UTF-16" (little-endian, no byte order mark), "ISO-8859-1" and "CPnnn" / "WINDOWS-nnn" for every
// code page Windows converts without a shift state (CP1200 and CP1201 are UTF-16LE and BE). One
// character at a time: a character that does not fit the output is left in the input (E2BIG), an
// invalid one stops the conversion (EILSEQ), an incomplete one at the end of the input is left
// there (EINVAL), as glibc's iconv does.
#include "iconv.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr UINT kUtf16Le = 1200;
constexpr UINT kUtf16Be = 1201;
constexpr size_t kMaxCharBytes = 4;
constexpr size_t kMaxCharUnits = 2;

struct TConversion {
  UINT from;
  UINT to;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Code pages that keep a shift state between characters: they cannot be converted one character
// at a time, and MB_ERR_INVALID_CHARS is not allowed with them.
bool KeepsShiftState(unsigned long number) {
  return number == 42 || (number >= 50220 && number <= 50229) || number == 52936 ||
         (number >= 57002 && number <= 57011) || number == 65000;
}

// 0 when the name is not one this iconv knows.
UINT CodePageOf(std::string_view name) {
  if (EqualsIgnoringCase(name, "UTF-8") || EqualsIgnoringCase(name, "UTF8")) return CP_UTF8;
  if (EqualsIgnoringCase(name, "UTF-16LE") || EqualsIgnoringCase(name, "UTF-16")) return kUtf16Le;
  if (EqualsIgnoringCase(name, "UTF-16BE")) return kUtf16Be;
  if (EqualsIgnoringCase(name, "ISO-8859-1") || EqualsIgnoringCase(name, "LATIN1")) return 28591;
  for (std::string_view prefix : {std::string_view("CP"), std::string_view("WINDOWS-")}) {
    if (name.size() > prefix.size() && EqualsIgnoringCase(name.substr(0, prefix.size()), prefix)) {
      char* end = nullptr;
      const std::string digits(name.substr(prefix.size()));
      const unsigned long number = std::strtoul(digits.c_str(), &end, 10);
      if (*end != '\0' || number == 0 || number > 65535 || KeepsShiftState(number)) return 0;
      if (number == kUtf16Le || number == kUtf16Be) return static_cast<UINT>(number);
      if (IsValidCodePage(static_cast<UINT>(number))) return static_cast<UINT>(number);
    }
  }
  return 0;
}

// The character at the front of `in` as UTF-16 units (`count` of them), and its length in bytes:
// 0 when it is incomplete, SIZE_MAX when no character starts there.
size_t FrontCharacter(UINT codePage, const unsigned char* in, size_t left, wchar_t* units, int& count) {
  if (codePage == kUtf16Le || codePage == kUtf16Be) {
    auto unitAt = [&](size_t at) {
      return static_cast<wchar_t>(codePage == kUtf16Le ? in[at] | in[at + 1] << 8 : in[at] << 8 | in[at + 1]);
    };
    if (left < 2) return 0;
    units[0] = unitAt(0);
    count = 1;
    if (units[0] >= 0xDC00 && units[0] <= 0xDFFF) return SIZE_MAX;
    if (units[0] < 0xD800 || units[0] > 0xDBFF) return 2;
    if (left < 4) return 0;
    units[1] = unitAt(2);
    count = 2;
    return units[1] >= 0xDC00 && units[1] <= 0xDFFF ? 4 : SIZE_MAX;
  }
  // Every code page here is prefix-free: the shortest run of bytes that converts is the character.
  const size_t longest = left < kMaxCharBytes ? left : kMaxCharBytes;
  for (size_t length = 1; length <= longest; ++length) {
    count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(in),
                                static_cast<int>(length), units, static_cast<int>(kMaxCharUnits));
    if (count <= 0) continue;
    // Windows gives the bytes its code pages leave unassigned (0x81 of 1252, say) the C1 control of
    // the same number; they are no characters, as glibc's tables say. ISO 8859 assigns them.
    // US-ASCII (20127) has no bytes past 0x7F at all; Windows folds them onto ASCII letters.
    const bool unassigned =
        (codePage == 20127 && in[0] >= 0x80) || (length == 1 && in[0] >= 0x80 && units[0] >= 0x80 && units[0] <= 0x9F &&
                                                 !(codePage >= 28591 && codePage <= 28605));
    return unassigned ? SIZE_MAX : length;
  }
  return left < kMaxCharBytes ? 0 : SIZE_MAX;
}

// The character in the target encoding; 0 when it has no form there.
int FromUnits(UINT codePage, const wchar_t* units, int count, char* out) {
  if (codePage == kUtf16Le || codePage == kUtf16Be) {
    for (int i = 0; i < count; ++i) {
      const unsigned unit = static_cast<unsigned>(units[i]);
      out[2 * i] = static_cast<char>(codePage == kUtf16Le ? unit & 0xFF : unit >> 8);
      out[2 * i + 1] = static_cast<char>(codePage == kUtf16Le ? unit >> 8 : unit & 0xFF);
    }
    return 2 * count;
  }
  BOOL defaultUsed = FALSE;
  const bool canTellDefault = codePage != CP_UTF8;
  const int written =
      WideCharToMultiByte(codePage, codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : 0, units, count, out,
                          static_cast<int>(kMaxCharBytes), nullptr, canTellDefault ? &defaultUsed : nullptr);
  return defaultUsed ? 0 : written;
}

}  // namespace

extern "C" iconv_t iconv_open(const char* toCode, const char* fromCode) {
  const UINT to = CodePageOf(toCode);
  const UINT from = CodePageOf(fromCode);
  if (to == 0 || from == 0) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  auto* conversion = new (std::nothrow) TConversion{from, to};
  if (conversion == nullptr) {
    errno = ENOMEM;
    return reinterpret_cast<iconv_t>(-1);
  }
  return conversion;
}

extern "C" size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
  const auto* conversion = static_cast<const TConversion*>(cd);
  if (in == nullptr || *in == nullptr) return 0;  // no shift state to reset
  while (*inLeft > 0) {
    const auto* front = reinterpret_cast<const unsigned char*>(*in);
    wchar_t units[kMaxCharUnits];
    int count = 0;
    const size_t length = FrontCharacter(conversion->from, front, *inLeft, units, count);
    if (length == 0) {
      errno = EINVAL;
      return static_cast<size_t>(-1);
    }
    char bytes[kMaxCharBytes];
    const int written = length == SIZE_MAX ? 0 : FromUnits(conversion->to, units, count, bytes);
    if (written == 0) {
      errno = EILSEQ;
      return static_cast<size_t>(-1);
    }
    if (static_cast<size_t>(written) > *outLeft) {
      errno = E2BIG;
      return static_cast<size_t>(-1);
    }
    std::memcpy(*out, bytes, static_cast<size_t>(written));
    *out += written;
    *outLeft -= static_cast<size_t>(written);
    *in += length;
    *inLeft -= length;
  }
  return 0;
}

extern "C" int iconv_close(iconv_t cd) {
  delete static_cast<TConversion*>(cd);
  return 0;
}
