// Fuzzes the heading rule over recognised lines: each 17 bytes of input make a line (its box, row
// height and confidence, and a text of the bytes that follow up to the next zero byte), as text
// recognition may give them for any picture. The heading must be one clean line within its bound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdf/scan_heading.h"
#include "platform/heading_candidate.h"
#include "platform/heading_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvane;
  constexpr std::size_t kFixed = 9;  // four coordinates of two bytes each, and the confidence
  std::vector<TRecognisedLine> lines;
  std::size_t at = 0;
  const auto u16 = [&](std::size_t i) { return static_cast<int>(data[at + i] | (data[at + i + 1] << 8)); };
  while (size - at > kFixed && lines.size() < 4096) {
    TRecognisedLine line;
    line.left = u16(0);
    line.top = u16(2);
    line.right = line.left + u16(4) % 4096;
    line.bottom = line.top + u16(6) % 512;
    line.rowHeight = (line.bottom - line.top) * 0.8;
    line.confidence = data[at + 8] % 101;
    at += kFixed;
    while (at < size && data[at] != 0) line.text += static_cast<char>(data[at++]);
    if (at < size) ++at;
    lines.push_back(std::move(line));
  }
  const std::string heading = RecognisedHeading(lines, 200);
  if (HeadingText(heading) != heading || (!heading.empty() && !CountsAsHeading(heading))) std::abort();
  return 0;
}
