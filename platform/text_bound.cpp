#include "platform/text_bound.h"

namespace quorvane {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t FittingLength(std::string_view text, std::size_t bound) {
  if (text.size() <= bound) return text.size();
  // Cut before the character that does not fit whole.
  std::size_t length = bound;
  while (length > 0 && IsContinuationByte(text[length])) --length;
  return length;
}

bool AppendWithinBound(std::string& kept, std::string_view text, std::size_t bound) {
  const std::size_t room = bound > kept.size() ? bound - kept.size() : 0;
  const std::size_t take = FittingLength(text, room);
  kept += text.substr(0, take);
  return take == text.size();
}

}  // namespace quorvane
