#pragma once
// Making a property's value fit to stand in a file name: one line, nothing invisible.
#include <string>
#include <string_view>

namespace quorvane {

// Characters that show nothing but change how a name reads: zero-width characters, the byte-order
// mark and the bidirectional controls (an override can make "fdp.exe" read as "exe.pdf").
bool IsInvisibleCharacter(char32_t code);

// The text without the characters `dropped` takes. Bytes that start no character stay, but never
// come to make, once characters between them went, a character `dropped` takes.
std::string WithoutCharacters(std::string_view text, bool (*dropped)(char32_t code));

// A value as it may stand in a name: invisible and private-use characters go, each run of control
// characters becomes one space, and spaces and control characters (codes 0 to 32) around it go.
std::string CleanValue(const std::string& value);

}  // namespace quorvane
