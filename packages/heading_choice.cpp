#include "packages/heading_choice.h"

#include "platform/heading_candidate.h"
#include "platform/heading_text.h"

namespace quorvane {

bool THeadingChoice::Take(std::string_view rawText, bool isTitle) {
  if (Made()) return false;
  std::string text = HeadingText(rawText);
  if (text.empty()) return true;
  ++nonEmpty_;
  if (!CountsAsHeading(text)) return !Made();  // a section label or garbled text: the next one
  if (isTitle) {
    title_ = std::move(text);
  } else if (first_.empty()) {
    first_ = std::move(text);
  }
  return !Made();
}

}  // namespace quorvane
