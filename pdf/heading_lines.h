#pragma once
// The heading rule over a page's lines, however they were found: laid out from the text poppler
// reads, or recognised in the picture of a scanned page.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace quorvane {

// Characters by size, in steps of kSizeStep points.
using TSizeCounts = std::map<long long, std::size_t>;

// Sizes are counted in steps of this many points, so that rounding in a text matrix splits no size.
constexpr double kSizeStep = 0.01;

// The key of `size` in TSizeCounts.
long long SizeKey(double size);
// The size most characters have; of two as common, the larger; 0 for none.
double MostCommonSize(const TSizeCounts& counts);
// How far the spans [min1, max1] and [min2, max2] overlap; negative for the gap between them.
double SpanOverlap(double min1, double max1, double min2, double max2);

// A line of the page, in points with y downwards, and the sizes of its characters.
struct THeadingLine {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double size = 0;  // the line's size: that of most of its characters
  std::string text;
  TSizeCounts characters;
};

// When two sizes are the same: they differ by at most `points`, or by at most `share` of the larger.
struct TSameSize {
  double points = 0.5;
  double share = 0;
  bool operator()(double a, double b) const;
};

// The heading of a page of `lines` (each with at least three letters): the topmost line in the
// largest size, joined with the lines of the same size that follow it directly below and overlap
// it horizontally; when no line is larger than the size of most of the page's characters, the
// topmost line. When CountsAsHeading refuses that text, the rule runs again without its lines, up
// to kMaxHeadingCandidates times. As HeadingText gives it; "" when no line counts.
std::string HeadingOfLines(std::vector<THeadingLine> lines, const TSameSize& same = {});

}  // namespace quorvane
