#include "pdf/page_heading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

#include "pdf/heading_lines.h"

namespace quorvane {
namespace {

// The fewest letters a line holds to count: page numbers, bullets and initials are no heading.
constexpr std::size_t kMinLineLetters = 3;
// Two words are on one line when they overlap vertically by at least this share of the lower one.
constexpr double kLineOverlap = 0.5;
// A word of the same line may start this many font sizes left of where the previous one ends...
constexpr double kLineBackstep = 0.25;
// ... and, unless poppler saw a space between them, at most this many font sizes right of it.
constexpr double kLineGapWithoutSpace = 0.5;
// Two words further apart than this many font sizes are separated by a space (poppler's least
// word space).
constexpr double kWordSpace = 0.1;
// A line's rest stands on the same baseline: the bottoms of the two parts' first words (the
// baseline and the font's descent below it) differ by at most this many font sizes. Parts of a
// turned text, which poppler leaves as words of one letter each, step further from one to the next.
constexpr double kSameBaseline = 0.2;
// How many lines about as high as a line are tried as its continuation.
constexpr std::size_t kMaxJoinCandidates = 32;
// A line as it is laid out from words: what the heading rule looks at, and how it grew.
struct TLine : THeadingLine {
  std::size_t letters = 0;
  double startFontSize = 0, endFontSize = 0;  // of its first and last word
  double startBottom = 0;                     // of its first word
  bool joined = false;                        // taken into the line it continues
};

bool Counts(const TPageWord& word, const TPageWords& page) {
  const double middleX = (word.xMin + word.xMax) / 2;
  const double middleY = (word.yMin + word.yMax) / 2;
  return word.quarterTurns == 0 && word.characters > 0 && middleX >= 0 && middleX <= page.width && middleY >= 0 &&
         middleY <= page.height;
}

// Whether `word` goes on the line that starts with `first` and so far ends with `last`: right after
// it (poppler's lines end without a space after their last word; the next one may be a column's),
// and on the same height.
bool ContinuesLine(const TPageWord& first, const TPageWord& last, const TPageWord& word) {
  const double smaller = std::min(last.fontSize, word.fontSize);
  if (word.xMin < last.xMax - kLineBackstep * smaller) return false;
  if (!last.spaceAfter && word.xMin > last.xMax + kLineGapWithoutSpace * smaller) return false;
  const double lower = std::min(first.yMax - first.yMin, word.yMax - word.yMin);
  return SpanOverlap(first.yMin, first.yMax, word.yMin, word.yMax) >= kLineOverlap * lower;
}

// Widens the line's box to hold `box` (a word or another line).
template <class TBox>
void Widen(TLine& line, const TBox& box) {
  line.xMin = std::min(line.xMin, box.xMin);
  line.yMin = std::min(line.yMin, box.yMin);
  line.xMax = std::max(line.xMax, box.xMax);
  line.yMax = std::max(line.yMax, box.yMax);
}

void AddWord(TLine& line, const TPageWord& word, bool first) {
  if (first) {
    line.xMin = word.xMin;
    line.yMin = word.yMin;
    line.xMax = word.xMax;
    line.yMax = word.yMax;
    line.startFontSize = word.fontSize;
    line.startBottom = word.yMax;
  } else {
    Widen(line, word);
  }
  line.endFontSize = word.fontSize;
  line.letters += word.letters;
  line.characters[SizeKey(word.fontSize)] += word.characters;
  line.text += word.text;
  if (word.spaceAfter) line.text += ' ';
}

// Whether `part` starts where `line` ends, on its baseline: the rest of it, which poppler's
// reading order put elsewhere (text laid over a page, such as a stamp, comes last).
bool Continues(const TLine& line, const TLine& part) {
  const double smaller = std::min(line.endFontSize, part.startFontSize);
  if (part.xMin < line.xMax - kLineBackstep * smaller || part.xMin > line.xMax + kLineGapWithoutSpace * smaller) {
    return false;
  }
  return std::abs(part.startBottom - line.startBottom) <= kSameBaseline * smaller;
}

void Append(TLine& line, TLine& part) {
  const double gap = part.xMin - line.xMax;
  if (gap > kWordSpace * std::min(line.endFontSize, part.startFontSize) && !line.text.ends_with(' ')) line.text += ' ';
  line.text += part.text;
  Widen(line, part);
  line.endFontSize = part.endFontSize;
  line.letters += part.letters;
  for (const auto& [size, count] : part.characters) line.characters[size] += count;
  part.joined = true;
}

// Joins each line with the lines that continue it, and drops those.
void JoinParts(std::vector<TLine>& lines) {
  std::vector<std::size_t> byTop(lines.size());
  std::iota(byTop.begin(), byTop.end(), std::size_t{0});
  std::sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) { return lines[a].yMin < lines[b].yMin; });
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TLine& line = lines[i];
    for (bool grew = !line.joined; grew;) {
      grew = false;
      const double highest = line.yMin - (line.yMax - line.yMin);
      auto at = std::lower_bound(byTop.begin(), byTop.end(), highest,
                                 [&](std::size_t index, double top) { return lines[index].yMin < top; });
      for (std::size_t tried = 0; at != byTop.end() && lines[*at].yMin <= line.yMax && tried < kMaxJoinCandidates;
           ++at, ++tried) {
        TLine& part = lines[*at];
        if (*at == i || part.joined || !Continues(line, part)) continue;
        Append(line, part);
        grew = true;
        break;
      }
    }
  }
  std::erase_if(lines, [](const TLine& line) { return line.joined; });
}

// The page's lines that count, from its words in reading order.
std::vector<TLine> Lines(const TPageWords& page) {
  std::vector<TLine> lines;
  const TPageWord* first = nullptr;
  const TPageWord* last = nullptr;
  for (const TPageWord& word : page.words) {
    if (!Counts(word, page)) continue;
    const bool continues = first && ContinuesLine(*first, *last, word);
    if (!continues) {
      lines.emplace_back();
      first = &word;
    }
    AddWord(lines.back(), word, !continues);
    last = &word;
  }
  JoinParts(lines);
  std::erase_if(lines, [](const TLine& line) { return line.letters < kMinLineLetters; });
  for (TLine& line : lines) line.size = MostCommonSize(line.characters);
  return lines;
}

}  // namespace

std::string PageHeading(const TPageWords& page) {
  const std::vector<TLine> lines = Lines(page);
  return HeadingOfLines(std::vector<THeadingLine>(lines.begin(), lines.end()));
}

}  // namespace quorvane
