#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorvane {
namespace {

// The view carries its own length, so zero bytes inside an sv literal reach the code under test,
// while a plain literal ends at its first zero. The span only borrows the text.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using namespace std::string_view_literals;

TEST(CodePage, DecodesTheCodePagesDocumentsUse) {
  struct Case {
    std::uint16_t codePage;
    std::string_view bytes;
    std::string_view utf8;
  };
  const Case cases[] = {
      {1252, "caf\xE9 \x80"sv, "caf\u00E9 \u20AC"},
      {1252, "Report\0xyz"sv, "Report"},
      {1252, "a\x81z"sv, "a\uFFFDz"},  // a byte that 1252 leaves unassigned
      {static_cast<std::uint16_t>(-535), "\xC3\xA9t\xC3\xA9"sv, "\u00E9t\u00E9"},
      {65001,
       "a\xFF"
       "b\xC3"sv,
       "a\uFFFDb\uFFFD"},
      {65001, "\xED\xA0\x80"sv, "\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is no UTF-8
      {1200, "A\0\xE9\0"sv, "A\u00E9"},
      {1200, "A\0\0\0B\0"sv, "A"},
      {1200, "\0A"sv, "\u4100"},  // a zero byte inside a code unit does not end the text
      {1200, "A\0B"sv, "A\uFFFD"},
      {1200, "\x3D\xD8\x00\xDE"sv, "\U0001F600"},
      {1200,
       "\x3D\xD8"
       "A\0"sv,
       "\uFFFDA"},
      {1251, "\xCF\xF0\xE8"sv, "\u041F\u0440\u0438"},
      {1253, "\xC1\xE8"sv, "\u0391\u03B8"},
      {932, "\x93\xFA\x96\x7B"sv, "\u65E5\u672C"},
      {932, "\x5C\x7E"sv, "\\~"},
      {932, "a\x93"sv, "a\uFFFD"},
      {936, "\xD6\xD0\xCE\xC4"sv, "\u4E2D\u6587"},
      {949, "\xC7\xD1"sv, "\uD55C"},
      {950, "\xA4\xA4"sv, "\u4E2D"},
      {10000, "\x8A\xA5"sv, "\u00E4\u2022"},
      {437, "\x82"sv, "\u00E9"},
      {20127, "ok\xE9"sv, "ok\uFFFD"},
      // Code pages in which plain ASCII bytes mean something else.
      {37, "\xC1\xC2"sv, "AB"},
      {37, "A"sv, "\u00A0"},
      {50220, "\x1B$BF|\x1B(B"sv, "\u65E5"},
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    // Not yet on Windows: code pages with shift states (ISO-2022) cannot go one character at a
    // time through MultiByteToWideChar, and fall back to 1252 there.
    if (c.codePage == 50220) continue;
#endif
    TCodePageDecoder decoder(c.codePage);
    EXPECT_EQ(decoder.CodePage(), c.codePage);
    EXPECT_EQ(decoder.ToUtf8(BytesOf(c.bytes)), c.utf8) << c.codePage << " " << c.bytes;
  }
}

TEST(CodePage, UnknownCodePagesFallBackToWindowsLatin) {
  for (const std::uint16_t codePage : {0, 1, 12345, 65535}) {
    TCodePageDecoder decoder(codePage);
    // The decoder reports the code page it really uses, not the number it was given.
    EXPECT_EQ(decoder.CodePage(), 1252) << codePage;
    EXPECT_EQ(decoder.ToUtf8(BytesOf("caf\xE9")), "caf\u00E9") << codePage;
  }
}

TEST(CodePage, DecoderIsReusableAndLongTextsSurvive) {
  TCodePageDecoder decoder(1252);
  const std::string longText(10'000, '\xE9');
  std::string expected;
  // Every E9 byte becomes two bytes in UTF-8, so the result is twice as long as the input.
  for (int i = 0; i < 10'000; ++i) expected += "\u00E9";
  EXPECT_EQ(decoder.ToUtf8(BytesOf("\x81")), "\uFFFD");
  EXPECT_EQ(decoder.ToUtf8(BytesOf(longText)), expected);
  EXPECT_EQ(decoder.ToUtf8({}), "");
}

TEST(CodePage, TerminatedLengthCountsWholeCodeUnits) {
  EXPECT_EQ(TerminatedLength(BytesOf("ab\0c"sv), 1), 2u);
  EXPECT_EQ(TerminatedLength(BytesOf("abc"sv), 1), 3u);
  EXPECT_EQ(TerminatedLength(BytesOf("a\0\0\0"sv), 2), 2u);
  // The result is in bytes. Here the only whole unit is 00 61, which is not zero, and the odd last
  // byte cannot form a terminator, so all 3 bytes count.
  EXPECT_EQ(TerminatedLength(BytesOf("\0a\0"sv), 2), 3u);
  EXPECT_EQ(TerminatedLength({}, 1), 0u);
  EXPECT_EQ(TerminatedLength({}, 2), 0u);
}

}  // namespace
}  // namespace quorvane
