#include "pdf/heading_lines.h"

#include <algorithm>
#include <cmath>

#include "pdf/pdf_limits.h"
#include "platform/heading_candidate.h"
#include "platform/heading_text.h"

namespace quorvane {
namespace {

// The widest gap, in sizes of the line above, between two lines of one heading.
constexpr double kHeadingLineGap = 1.0;
// A heading grows by lines only while it may still be too short: its text is at most this long.
constexpr std::size_t kMaxHeadingBytes = 4 * kMaxHeadingCharacters;

// The topmost of the lines `fits` accepts (of two as high, the left one).
template <typename TFits>
const THeadingLine* Topmost(const std::vector<THeadingLine>& lines, TFits fits) {
  const THeadingLine* top = nullptr;
  for (const THeadingLine& line : lines) {
    if (!fits(line)) continue;
    if (!top || line.yMin < top->yMin || (line.yMin == top->yMin && line.xMin < top->xMin)) top = &line;
  }
  return top;
}

// The line right under `above` among those that share some of its width, if it continues a heading
// of `size`: the same size, and not further down than a line's gap.
const THeadingLine* NextHeadingLine(const std::vector<THeadingLine>& lines, const THeadingLine& above, double size,
                                    const TSameSize& same) {
  const double middle = (above.yMin + above.yMax) / 2;
  const THeadingLine* below = Topmost(lines, [&](const THeadingLine& line) {
    return line.yMin > middle && SpanOverlap(above.xMin, above.xMax, line.xMin, line.xMax) > 0;
  });
  if (!below || !same(below->size, size)) return nullptr;
  return below->yMin - above.yMax <= kHeadingLineGap * above.size ? below : nullptr;
}

// The rule's candidate among `lines` (not empty): its text and the lines it is made of.
std::string Candidate(const std::vector<THeadingLine>& lines, const TSameSize& same,
                      std::vector<const THeadingLine*>& used) {
  TSizeCounts pageCharacters;
  double largest = 0;
  for (const THeadingLine& line : lines) {
    for (const auto& [size, count] : line.characters) pageCharacters[size] += count;
    largest = std::max(largest, line.size);
  }
  const auto any = [](const THeadingLine&) { return true; };
  const double common = MostCommonSize(pageCharacters);
  if (largest <= common || same(largest, common)) {
    used.push_back(Topmost(lines, any));
    return used.back()->text;
  }
  const THeadingLine* line =
      Topmost(lines, [&](const THeadingLine& candidate) { return same(candidate.size, largest); });
  const double size = line->size;
  std::string heading = line->text;
  used.push_back(line);
  while (heading.size() <= kMaxHeadingBytes && (line = NextHeadingLine(lines, *line, size, same))) {
    heading += ' ';
    heading += line->text;
    used.push_back(line);
  }
  return heading;
}

}  // namespace

long long SizeKey(double size) { return std::llround(size / kSizeStep); }

double MostCommonSize(const TSizeCounts& counts) {
  const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
    return a.second < b.second || (a.second == b.second && a.first < b.first);
  });
  return most == counts.end() ? 0 : static_cast<double>(most->first) * kSizeStep;
}

double SpanOverlap(double min1, double max1, double min2, double max2) {
  return std::min(max1, max2) - std::max(min1, min2);
}

bool TSameSize::operator()(double a, double b) const {
  return std::abs(a - b) <= std::max(points, share * std::max(a, b));
}

std::string HeadingOfLines(std::vector<THeadingLine> lines, const TSameSize& same) {
  for (std::size_t tried = 0; tried < kMaxHeadingCandidates && !lines.empty(); ++tried) {
    std::vector<const THeadingLine*> used;
    std::string heading = HeadingText(Candidate(lines, same, used));
    if (CountsAsHeading(heading)) return heading;
    // remove_if looks at each line in its place before it moves any: the addresses still match.
    std::erase_if(lines,
                  [&](const THeadingLine& line) { return std::find(used.begin(), used.end(), &line) != used.end(); });
  }
  return {};
}

}  // namespace quorvane
