#include "platform/text_bound.h"

namespace quorvane {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t FittingLength(std::string_view text, std::size_t bound) {
  if (text.size() <= bound) return text.size();
  // Cut before the character that does not fit whole: the one whose first byte is among the last
  // three before the bound. Further back, continuation bytes start no character and each stands
  // alone, so a run of them is cut at the bound, not before all of it.
  std::size_t start = bound;
  while (start > 0 && bound - start < 3 && IsContinuationByte(text[start])) --start;
  if (IsContinuationByte(text[start])) return bound;
  const auto lead = static_cast<unsigned char>(text[start]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return start + length > bound ? start : bound;
}

bool AppendWithinBound(std::string& kept, std::string_view text, std::size_t bound) {
  const std::size_t room = bound > kept.size() ? bound - kept.size() : 0;
  const std::size_t take = FittingLength(text, room);
  kept += text.substr(0, take);
  return take == text.size();
}

}  // namespace quorvane
