#pragma once
// A picture of a page in shades of gray, as text recognition reads it.
#include <cstdint>
#include <vector>

namespace quorvane {

struct TGrayImage {
  int width = 0, height = 0;         // in pixels
  int dotsPerInch = 0;               // how many pixels make an inch of the page
  std::vector<std::uint8_t> pixels;  // row by row from the top, one byte per pixel, 0 black, 255 white
};

// `image` turned clockwise by `quarterTurns` quarter turns (any number; 4 is a whole turn).
TGrayImage Turned(const TGrayImage& image, int quarterTurns);

}  // namespace quorvane
