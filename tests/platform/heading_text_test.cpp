#include "platform/heading_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorvane {
namespace {

using namespace std::string_view_literals;

TEST(HeadingText, MakesOneCleanLine) {
  struct Case {
    std::string_view text;
    std::string_view heading;
  };
  const Case cases[] = {
      {"  Annual\treport\r\n2004  ", "Annual report 2004"},
      {"Two\x0B"
       "lines\x0C"
       "here",
       "Two lines here"},
      {"no\u00A0break\u2003em\u3000ideographic\u2028line", "no break em ideographic line"},
      {"C1\u0085next \x01\x1F control", "C1 next control"},
      {"soft\u00ADhyphen zero\u200Bwidth\u200D joiner\uFEFF", "softhyphen zerowidth joiner"},
      {"\uFB00ect \uFB01nal \uFB02ow \uFB03x \uFB04e \uFB05op \uFB06ar", "ffect final flow ffix ffle stop star"},
      {"bad \xFF byte \xE2\x82", "bad \uFFFD byte \uFFFD\uFFFD"},  // each stray byte
      {"", ""},
      {" \t\u00AD\u200B ", ""},
      {"caf\u00E9 \U0001F600", "caf\u00E9 \U0001F600"},
      {"\uE001Sym\uF0B7bol \U000F0001font\U0010FFFD", "Symbol font"},  // private use, of a font's own
  };
  for (const Case& c : cases) EXPECT_EQ(HeadingText(c.text), c.heading) << c.text;
}

// A character of n bytes repeated: the cut counts characters, not bytes.
std::string Repeated(std::string_view character, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += character;
  return text;
}

TEST(HeadingText, KeepsAtMost120CharactersEndingWithAWholeWord) {
  const std::string word9 = Repeated("\u00E9", 9);  // nine two-byte characters
  std::string twelveWords;                          // 12 words of 9 plus 11 spaces: 119 characters
  for (int i = 0; i < 12; ++i) twelveWords += (i ? " " : "") + word9;
  struct Case {
    std::string text;
    std::string heading;
  };
  const Case cases[] = {
      {Repeated("a", 120), Repeated("a", 120)},                 // exactly 120: kept whole
      {Repeated("a", 119) + " b", Repeated("a", 119)},          // the second word would end at 121
      {Repeated("a", 120) + " b", Repeated("a", 120)},          // the first word ends at 120
      {Repeated("a", 200), Repeated("a", 120)},                 // one long word: cut at 120
      {Repeated("\u00E9", 130), Repeated("\u00E9", 120)},       // never inside a character
      {twelveWords + " xyz", twelveWords},                      // 123 characters: the last word goes
      {twelveWords + " x", twelveWords},                        // 121: the last word would end at 121
      {twelveWords + "x", twelveWords + "x"},                   // 120: kept whole
      {"  " + Repeated("a", 120) + "   ", Repeated("a", 120)},  // trimmed before counting
  };
  for (const Case& c : cases) EXPECT_EQ(HeadingText(c.text), c.heading) << c.text;
}

}  // namespace
}  // namespace quorvane
