#include "pdf/pdf_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_bound.h"

namespace quorvane {
namespace {

using namespace std::string_literals;

TEST(PdfTextTest, DecodesEachEncodingAByteOrderMarkNames) {
  const std::pair<std::string, std::string> cases[] = {
      // PDFDocEncoding: Latin-1 above 0xA0, but its own symbols at 0x18..0x1F and 0x80..0xA0.
      {"Plain title", "Plain title"},
      {"Gr\xF6\xDF"
       "e",
       "Größe"},
      {"\x80 \x83 \x84 \x85 \x8D\x8E \x92 \x93\x94 \x96 \x97 \xA0", "• … — – “” ™ ﬁﬂ Œ Š €"},
      {"\x18\x19\x1F", "˘ˇ˜"},
      // Its undefined codes are no characters.
      {"a\x7F"
       "b\x9F"
       "c\xAD"
       "d\x01"
       "e",
       "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe"},
      // UTF-16BE after its mark, with a pair of surrogates.
      {"\xFE\xFF\x00G\x00r\x00\xF6\x4E\x2D\xD8\x3D\xDE\x00"s, "Grö中😀"},
      // Language escapes go.
      {"\xFE\xFF\x00\x1B"
       "en\x00\x1B\x00H\x00i"s,
       "Hi"},
      {"\xFE\xFF\x00\x1B"
       "deCH\x00\x1B\x00J\x00\x1B"
       "fr\x00\x1B\x00S"s,
       "JS"},
      // A lone surrogate and an odd last byte give U+FFFD.
      {"\xFE\xFF\xD8\x3D\x00"
       "A"s,
       "\uFFFDA"},
      {"\xFE\xFF\xDE\x00\x00"
       "A"s,
       "\uFFFDA"},
      {"\xFE\xFF\x00"
       "A\x00"s,
       "A\uFFFD"},
      // UTF-8 after its mark (PDF 2.0); invalid bytes give U+FFFD.
      {"\xEF\xBB\xBF"
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       "Größe"},
      {"\xEF\xBB\xBF"
       "a\xFF"
       "b\xC3",
       "a\uFFFDb\uFFFD"},
      {"\xEF\xBB\xBF"
       "\xED\xA0\x80",
       "\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is no UTF-8
  };
  for (const auto& [raw, expected] : cases) EXPECT_EQ(PdfTextToUtf8(raw), expected) << raw;
}

TEST(PdfTextTest, DropsWhiteSpaceAtTheEndsAndEndsAtANul) {
  const std::pair<std::string, std::string> cases[] = {
      {" \t\r\n\f Title \r\n\0\0"s, "Title"},
      {"two  words", "two  words"},
      {"before\0after"s, "before"},
      {"\xFE\xFF\x00 \x00T\x00 \x00 \x00"
       "a\x00\x00\x00\x00"s,
       "T  a"},  // trailing NULs of a producer
      {"\xFE\xFF\x00"
       "A\x00\x00\x00"
       "B"s,
       "A"},
      {"\xEF\xBB\xBF  x  ", "x"},
      {"\0 \t"s, ""},
      {"\xFE\xFF"s, ""},
      {"", ""},
  };
  for (const auto& [raw, expected] : cases) EXPECT_EQ(PdfTextToUtf8(raw), expected) << raw;
}

TEST(PdfTextTest, KeepsToTheBoundOfATextWithoutSplittingACharacter) {
  // 0x80 (a bullet) is three bytes of UTF-8: the bound falls inside one of them.
  const std::string bullets(kMaxPropertyTextBytes, '\x80');
  const std::string text = PdfTextToUtf8(bullets);
  EXPECT_EQ(text.size(), kMaxPropertyTextBytes / 3 * 3);
  EXPECT_EQ(text.substr(text.size() - 3), "•");

  std::string utf16 = "\xFE\xFF"s;
  for (std::size_t i = 0; i < kMaxPropertyTextBytes; ++i) utf16 += "\x4E\x2D"s;
  EXPECT_EQ(PdfTextToUtf8(utf16).size(), kMaxPropertyTextBytes / 3 * 3);

  // White space held back inside a long text is kept only as far as the bound.
  const std::string spaced = "a" + std::string(2 * kMaxPropertyTextBytes, ' ') + "b";
  EXPECT_EQ(PdfTextToUtf8(spaced), "a" + std::string(kMaxPropertyTextBytes - 1, ' '));
}

}  // namespace
}  // namespace quorvane
