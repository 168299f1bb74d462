#include "platform/text_bound.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(FittingLength, CutsBeforeTheCharacterThatDoesNotFitAndNeverBeforeAllOfAStrayRun) {
  const struct {
    std::string text;
    std::size_t bound;
    std::size_t length;
  } cases[] = {
      {"abc", 5, 3},
      {"abcdef", 4, 4},
      {"ab\xC3\xA9", 3, 2},          // é does not fit
      {"ab\xC3\xA9", 4, 4},          // it does
      {"a\xE6\x97\xA5", 3, 1},       // nor does 日
      {"a\xF0\x9F\x98\x80z", 4, 1},  // nor an emoji
      {"a\xF0\x9F\x98\x80z", 5, 5},
      {"a\x80\x80\x80\x80\x80", 4, 4},  // stray bytes stand alone
      {std::string(300, '\x99'), 255, 255},
      {"a\x80\x80", 2, 2},
      {"ab\xE2\x80", 3, 2},  // a cut-off character still goes whole
  };
  for (const auto& c : cases) EXPECT_EQ(FittingLength(c.text, c.bound), c.length) << c.text << " " << c.bound;
}

}  // namespace
}  // namespace quorvane
