#pragma once
// UTF-8 texts and paths as the UTF-16 that Windows' wide calls take, and back.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The UTF-16 form of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::wstring> WideText(std::string_view utf8);
// The UTF-8 form of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf8Text(std::wstring_view wide);

// A path for the wide file calls: every "/" made a backslash, and an absolute path past MAX_PATH
// given the long form (backslash backslash ? backslash) that lifts the limit where the system does
// not lift it by itself. nullopt when the path is empty, holds a zero byte or is not valid UTF-8.
std::optional<std::wstring> WidePath(const std::string& path);

// One argument of a command line, quoted so that the C runtime's parser reads it back as it is.
std::wstring QuotedArgument(std::wstring_view argument);

}  // namespace quorvane
