#include "pdf/scan_heading.h"

#include <exception>

#include "pdf/heading_lines.h"
#include "pdf/page_picture.h"
#include "platform/letters.h"
#include "platform/utf8_encode.h"

namespace quorvane {
namespace {

// The least confidence (of 100) of a line that counts: below it Tesseract mostly reads specks,
// stamps and handwriting as letters.
constexpr double kMinLineConfidence = 60;
// The fewest letters a line holds to count, as on a page with text.
constexpr std::size_t kMinLineLetters = 3;
// Row heights within this share of each other are the same size.
constexpr double kSameRowHeightShare = 0.1;

constexpr double kPointsPerInch = 72;

}  // namespace

std::string RecognisedHeading(const std::vector<TRecognisedLine>& lines, int dotsPerInch) {
  if (dotsPerInch <= 0) return {};
  const double points = kPointsPerInch / dotsPerInch;
  std::vector<THeadingLine> counted;
  for (const TRecognisedLine& line : lines) {
    if (line.confidence < kMinLineConfidence) continue;
    std::size_t characters = 0;
    std::size_t letters = 0;
    for (const char32_t code : Utf8CodePoints(line.text)) {
      if (code == ' ' || code == '\n' || code == '\t') continue;
      ++characters;
      if (IsLetter(code)) ++letters;
    }
    if (letters < kMinLineLetters) continue;
    THeadingLine heading;
    heading.xMin = line.left * points;
    heading.yMin = line.top * points;
    heading.xMax = line.right * points;
    heading.yMax = line.bottom * points;
    heading.size = line.rowHeight * points;
    heading.text = line.text;
    heading.characters[SizeKey(heading.size)] = characters;
    counted.push_back(std::move(heading));
  }
  return HeadingOfLines(std::move(counted), TSameSize{TSameSize().points, kSameRowHeightShare});
}

std::string ScannedPageHeading(const TPdfSource& source) {
  try {
    const std::optional<TGrayImage> picture = RenderPageOne(source);
    if (!picture) return {};
    return RecognisedHeading(RecogniseLines(*picture), picture->dotsPerInch);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace quorvane
