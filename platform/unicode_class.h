#pragma once
// Unicode's character classes and case, whatever the process's locale.
namespace quorvane {

// White space (a space, a line or paragraph end, a tab, ...).
bool IsUnicodeSpace(char32_t code);
// A letter of any script.
bool IsUnicodeLetter(char32_t code);
// The character in lower case (itself when it has none).
char32_t UnicodeLower(char32_t code);

}  // namespace quorvane
