#pragma once
// Writing text into the CLI's outputs with the characters an output cannot hold as they are
// (control characters, and whatever the format itself reserves) replaced by escape sequences.
#include <string>
#include <string_view>

namespace quorvane::cli {

// One output format's rule for one byte: appends the byte's escaped form to `out` and returns
// true, or returns false to let the byte stand as it is.
using EscapeRule = bool (*)(char byte, std::string& out);

// `text` with every byte the rule escapes replaced by its escaped form.
std::string Escaped(std::string_view text, EscapeRule rule);

// True for the control characters below U+0020: tab, line breaks and the rest of C0.
constexpr bool IsControlCharacter(char byte) { return static_cast<unsigned char>(byte) < 0x20; }

// Appends `byte` as `prefix` and its two lower-case hex digits, e.g. "\x09" or, with prefix "\u00",
// "\u0009".
void AppendHexEscape(std::string& out, std::string_view prefix, char byte);

// The text for a column of tab-separated output or a line of a message: control characters written
// as \xHH, so a tab or line break inside a title cannot split a row or a column.
std::string PlainText(std::string_view text);

}  // namespace quorvane::cli
