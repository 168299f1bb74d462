#pragma once
// A heading as it may name a document: the text a reader sees on the first page or slide, made one
// line of at most 120 characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// The most characters (code points) a heading keeps.
constexpr std::size_t kMaxHeadingCharacters = 120;

// `utf8` as one clean line: each run of white space (Unicode White_Space) or control characters
// becomes one space, soft hyphens and zero-width characters go, the ligatures U+FB00..U+FB06 are
// written out, and the ends are trimmed. A longer text is cut after its last whole word that ends
// within the first 120 characters (at 120 when the first word is longer). A byte that starts no
// well-formed UTF-8 character becomes U+FFFD. "" when nothing is left: an empty paragraph.
std::string HeadingText(std::string_view utf8);

}  // namespace quorvane
