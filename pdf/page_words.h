#pragma once
// The words of page 1 of a PDF as poppler lays them out, with their places and font sizes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pdf/pdf_source.h"

namespace quorvane {

// A word in poppler's reading order. Places are in points on the page as displayed: the origin at
// the top left of the crop box, y downwards, the page's rotation applied.
struct TPageWord {
  std::string text;  // UTF-8
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double fontSize = 0;         // the size the characters are drawn at, in points
  int quarterTurns = 0;        // 0 for upright text, 1..3 for text turned by 90, 180, 270 degrees
  bool spaceAfter = false;     // a space separates it from the next word of its line
  std::size_t characters = 0;  // its characters other than white space
  std::size_t letters = 0;     // those that are letters
};

struct TPageWords {
  double width = 0, height = 0;  // of the crop box as displayed
  std::vector<TPageWord> words;
};

// The words of page 1 of `source`: of its content only, never of its annotations' appearances, and
// not of its form XObjects when it would draw them more often than kMaxFormDraws; nullopt when qpdf
// or poppler cannot open the file, it needs a password or has no page. Never raises, prints nothing.
std::optional<TPageWords> ReadPageOneWords(const TPdfSource& source);

}  // namespace quorvane
