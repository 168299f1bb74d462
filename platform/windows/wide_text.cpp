/*
 * Converts text between UTF-8 and UTF-16, and shapes paths and arguments for Windows calls.
 * WidePath builds on WideText, then turns the slashes and adds a long-path prefix where one is
 * needed. The conversions call Windows twice, first for the length and then to fill a string of
 * that size.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace quorvane {
namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// "C:\x" passes; "C:x" does not, as it is relative to the drive's current folder.
bool IsDriveAbsolute(std::wstring_view path) {
  return path.size() >= 3 && path[1] == L':' && path[2] == L'\\' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

}  // namespace

std::optional<std::wstring> WideText(std::string_view utf8) {
  // Windows reports a zero length as a failure, which would look like invalid UTF-8 below.
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::optional<std::wstring> WidePath(const std::string& path) {
  // The wide calls stop at the first zero, so a path holding one would name a different file.
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  std::optional<std::wstring> wide = WideText(path);
  if (!wide) return std::nullopt;
  for (wchar_t& c : *wide) {
    if (c == L'/') c = L'\\';
  }
  if (wide->size() < MAX_PATH || wide->starts_with(kLongPathPrefix)) return wide;
  // The \\?\ form takes the path as it is: no "." or ".." parts, no doubled separators.
  if (IsDriveAbsolute(*wide)) return std::wstring(kLongPathPrefix) + *wide;
  // "\\server\share\x" becomes "\\?\UNC\server\share\x". A long relative path matches neither form
  // and is returned without a prefix.
  if (wide->starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + wide->substr(2);
  return wide;
}

std::wstring QuotedArgument(std::wstring_view argument) {
  std::wstring quoted = L"\"";
  std::size_t slashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    // Backslashes are special only before a quote: there each is doubled and one more escapes the
    // quote, so one backslash and a quote become three backslashes and a quote.
    quoted.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
    slashes = 0;
    quoted += c;
  }
  // Trailing backslashes are doubled, or the last would escape the closing quote.
  quoted.append(2 * slashes, L'\\');
  return quoted + L"\"";
}

}  // namespace quorvane
