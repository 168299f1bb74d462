#pragma once
// The rule every package heading follows: of the paragraphs (or shapes) in reading order, the first
// non-empty one marked as the title wins, else the first non-empty one; one that CountsAsHeading
// refuses (a section label, garbled text) is passed over for the next. Only the first
// kMaxHeadingParagraphs non-empty ones are looked at.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// A part's text is read only this far, whatever its size.
constexpr std::size_t kMaxHeadingPartBytes = 1024 * 1024;
// How many non-empty paragraphs are looked at for one marked as the title.
constexpr std::size_t kMaxHeadingParagraphs = 200;

class THeadingChoice {
 public:
  // Takes one complete paragraph's raw text. False once the choice is made: a title was found, or
  // the bound of non-empty paragraphs is reached.
  bool Take(std::string_view rawText, bool isTitle);
  // Whether nothing after this can change the heading.
  bool Made() const { return !title_.empty() || nonEmpty_ >= kMaxHeadingParagraphs; }
  // The title, else the first non-empty paragraph, as HeadingText gives it; "" for none.
  const std::string& Heading() const { return title_.empty() ? first_ : title_; }

 private:
  std::string first_;
  std::string title_;
  std::size_t nonEmpty_ = 0;
};

}  // namespace quorvane
