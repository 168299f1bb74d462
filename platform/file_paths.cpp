/*
 * Splits paths as text and asks the file system what stands under them. ExtractFilePath and
 * ExtractFileName cut at the same point, just after the last separator, so their results joined
 * give the path back. RootLength too looks at characters alone, while FileExists and NameTaken
 * read the disk.
 */
#include "platform/file_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <system_error>

namespace quorvane {
namespace {

std::size_t NameStart(std::string_view path) {
  // `i` is one past the character tested, so the unsigned count can stop at 0 without wrapping:
  // "a/b.txt" gives 2.
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i;
  }
  return 0;
}

}  // namespace

bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/' || c == ':';
#else
  return c == '/';
#endif
}

std::size_t RootLength(std::string_view path) {
#ifdef _WIN32
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  const bool letter = !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (path.size() >= 3 && letter && path[1] == ':' && separator(path[2])) return 3;
  if (path.size() < 3 || !separator(path[0]) || !separator(path[1])) return 0;
  // \\server\share\: two names, neither "." nor "?" (the device and long forms).
  std::size_t at = 2;
  for (int part = 0; part < 2; ++part) {
    const std::size_t start = at;
    while (at < path.size() && !separator(path[at])) ++at;
    const std::string_view name = path.substr(start, at - start);
    if (name.empty() || name == "." || name == "?") return 0;
    // The separator after each name counts towards the root: "\\a\b\c" gives 6.
    if (at < path.size()) ++at;
  }
  return at;
#else
  return path.starts_with('/') ? 1 : 0;
#endif
}

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtractFileExt(std::string_view path) {
  const std::string_view name = path.substr(NameStart(path));
  const std::size_t dot = name.rfind('.');
  // The last dot counts even when it comes first: "a.tar.gz" gives ".gz", and ".profile" is all
  // extension.
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::filesystem::path FileSystemPath(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
  return std::filesystem::path(path);
#endif
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(FileSystemPath(path), error);
  if (path.empty() || error) return path;
  std::filesystem::path result;
  // The parts of a path: its root, then each name; "" after a closing separator.
  for (const std::filesystem::path& part : absolute) {
    // An empty part comes from a closing separator, and appending it would put that separator
    // back; "/a/./b/" becomes "/a/b".
    if (!part.empty() && part != ".") result /= part;
  }
  return result.string();
}

#ifndef _WIN32
// Windows: platform/windows/file_names.cpp.
std::string SystemNameProblem(std::string_view) { return ""; }

// Must agree with TSameName: names that compare equal need equal hashes, or a keyed container
// misses entries it holds.
std::size_t TNameHash::operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }

bool TSameName::operator()(std::string_view a, std::string_view b) const { return a == b; }

// Windows: platform/windows/file_existence.cpp.
bool FileExists(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISLNK(info.st_mode)) return !S_ISDIR(info.st_mode);
  // A link counts unless it leads to a folder; a dangling link still occupies the name.
  struct stat target;
  return stat(path.c_str(), &target) != 0 || !S_ISDIR(target.st_mode);
}

bool NameTaken(const std::string& path) {
  struct stat info;
  // Every lstat failure gives false, one from a folder that may not be searched included.
  return lstat(path.c_str(), &info) == 0;
}
#endif

}  // namespace quorvane
