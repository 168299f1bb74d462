/*
 * Turns a picture by copying each pixel to its computed place in a second buffer, so gray values
 * stay exact.
 */
#include "ocr/gray_image.h"

#include <cstddef>

namespace quorvane {

TGrayImage Turned(const TGrayImage& image, int quarterTurns) {
  // C++ remainders keep the sign, so 4 is added: -1 becomes 3, and -4 becomes 0.
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (turns == 0) return image;
  TGrayImage turned;
  turned.dotsPerInch = image.dotsPerInch;
  turned.width = turns == 2 ? image.width : image.height;
  turned.height = turns == 2 ? image.height : image.width;
  turned.pixels.resize(image.pixels.size());
  const auto at = [](int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  };
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Where pixel (x, y) goes: a clockwise quarter turn takes it to (height - 1 - y, x).
      int toX = x, toY = y;
      if (turns == 1) {
        toX = image.height - 1 - y;
        toY = x;
      } else if (turns == 2) {
        toX = image.width - 1 - x;
        toY = image.height - 1 - y;
      } else {
        // The reverse of one clockwise turn: in a picture 3 wide and 2 high, (2, 0) goes to (0,
        // 0).
        toX = y;
        toY = image.width - 1 - x;
      }
      // Each index uses its own picture's width, since odd turns swap the sides.
      turned.pixels[at(toX, toY, turned.width)] = image.pixels[at(x, y, image.width)];
    }
  }
  return turned;
}

}  // namespace quorvane
