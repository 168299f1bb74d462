#pragma once
// The values that say nothing about what a document is: the default titles of office suites, the
// strings producers write in place of a title, file names, addresses. Such a value of Title,
// Subject or Heading counts as none, so that a name falls back to the next field instead.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Why a value was passed over.
enum class TPassReason {
  Placeholder,  // a default title, a bracketed prompt, an address, or no letter or digit at all
  FileName,     // a file's name or path
  Empty,        // no value
};

// "placeholder", "file name" or "empty".
std::string_view PassReasonName(TPassReason reason);

// Whether the placeholder rules apply to the field: Title, Subject and Heading name what a
// document is about. (A Template is a file name by nature, an Author may be an address.)
bool IsScreenedField(std::string_view label);

// A value after the placeholder rules: what is left of it, or why it counts as none.
struct TScreenedValue {
  std::string value;
  std::optional<TPassReason> passed;
};

// Applies the rules to a value already on one line and trimmed: a producer's prefix ("Microsoft
// Word - ") goes; a file name loses its extension and has its underscores read as spaces, and
// counts as none when no space is left; a default title, a value wholly in square brackets, a
// URL, an e-mail address, a DOI, a path, and a value without a letter or digit count as none.
TScreenedValue ScreenValue(std::string value);

}  // namespace quorvane
