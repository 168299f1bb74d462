/*
 * Turns one small picture of six distinct pixels by several counts and compares size, pixels and
 * resolution, so a wrong direction or swapped axes cannot pass.
 */
#include "ocr/gray_image.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// A picture of 3 by 2 pixels:  1 2 3
//                              4 5 6
TGrayImage Small() { return {3, 2, 100, {1, 2, 3, 4, 5, 6}}; }

// Counts wrap modulo 4: 4 gives the result of 0, and -1 that of 3.
TEST(GrayImage, TurnsClockwiseByQuarterTurns) {
  struct Case {
    int turns;
    int width, height;
    std::vector<std::uint8_t> pixels;
  } cases[] = {
      {0, 3, 2, {1, 2, 3, 4, 5, 6}}, {1, 2, 3, {4, 1, 5, 2, 6, 3}}, {2, 3, 2, {6, 5, 4, 3, 2, 1}},
      {3, 2, 3, {3, 6, 2, 5, 1, 4}}, {4, 3, 2, {1, 2, 3, 4, 5, 6}}, {-1, 2, 3, {3, 6, 2, 5, 1, 4}},
  };
  for (const Case& c : cases) {
    const TGrayImage turned = Turned(Small(), c.turns);
    EXPECT_EQ(turned.width, c.width) << c.turns;
    EXPECT_EQ(turned.height, c.height) << c.turns;
    EXPECT_EQ(turned.pixels, c.pixels) << c.turns;
    EXPECT_EQ(turned.dotsPerInch, 100);
  }
}

}  // namespace
}  // namespace quorvane
