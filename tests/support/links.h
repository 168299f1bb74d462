#pragma once
// Symbolic links in tests, where the system makes them: wine makes none, and Windows only for a user
// allowed to (an administrator, or with developer mode on).
#include <filesystem>
#include <string>
#include <system_error>

namespace quorvane::test {

inline constexpr const char* kNoLinksReason = "this system makes no symbolic links (wine; Windows without the right)";

// Makes `link` a link to `target` (a folder's link when the target is a folder); false only where
// the system makes no links at all.
inline bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code error;
  if (std::filesystem::is_directory(target)) {
    std::filesystem::create_directory_symlink(target, link, error);
  } else {
    std::filesystem::create_symlink(target, link, error);
  }
  if (error == std::errc::function_not_supported || error == std::errc::operation_not_permitted ||
      error == std::errc::not_supported)
    return false;
  if (error) throw std::filesystem::filesystem_error("cannot make the link", target, link, error);
  return true;
}

}  // namespace quorvane::test
