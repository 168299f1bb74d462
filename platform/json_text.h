#pragma once
// JSON strings for bytes that need not be UTF-8: the one encoder of the journal and of the
// command line's JSON output.
//
// Valid UTF-8 stands as it is (quote, backslash and control characters escaped), and every byte that
// is not part of valid UTF-8 is written as the escape \udcXX, XX being the byte (80 to ff). These are
// lone low surrogates, which valid UTF-8 can never hold, so decoding gives back the very bytes; it is
// the convention of Python's "surrogateescape" (os.fsencode(json.loads(text)) gives the bytes back).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// UTF-16 surrogates: a high one and a low one stand for a character past U+FFFF; \udcXX, a lone low
// one, stands for the byte XX that is not part of valid UTF-8.
inline constexpr std::uint32_t kHighSurrogateFirst = 0xD800;
inline constexpr std::uint32_t kLowSurrogateFirst = 0xDC00;
inline constexpr std::uint32_t kLowSurrogateLast = 0xDFFF;
inline constexpr std::uint32_t kEscapedByteBase = kLowSurrogateFirst;

// The length of the valid UTF-8 sequence at `at` (shortest form, no surrogate, at most U+10FFFF),
// or 0 when the byte there does not start one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Appends `bytes` as a quoted JSON string in the reversible form above.
void AppendJsonString(std::string& out, std::string_view bytes);
std::string JsonString(std::string_view bytes);

}  // namespace quorvane
