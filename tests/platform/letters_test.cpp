#include "platform/letters.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(IsLetter, TakesLettersAndMarksOfEveryScript) {
  struct Case {
    char32_t code;
    bool letter;
  };
  const Case cases[] = {
      {U'a', true},          {U'Z', true},           {U'\u00E9', true},      {U'\u0416', true},  {U'\u05D0', true},
      {U'\u4E2D', true},     {U'\uAC00', true},      {U'\u093E', true},  // a Devanagari vowel sign (a mark)
      {U'\u0301', true},                                                 // a combining accent
      {U'\U0003134A', true},                                             // the last letter of the table
      {U'0', false},         {U' ', false},          {U'_', false},          {U'\u00D7', false}, {U'\u20AC', false},
      {U'\u0660', false},  // an Arabic-Indic digit
      {U'\uE000', false},    {U'\U0003134B', false}, {U'\U0010FFFF', false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(IsLetter(c.code), c.letter) << std::hex << static_cast<unsigned>(c.code);
}

}  // namespace
}  // namespace quorvane
