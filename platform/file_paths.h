#pragma once
// Splitting paths into folder, name and extension by the host's rules, and the file-existence test
// that every part of the program shares.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane {

// The longest file name, in bytes, that the file systems of the documents' world hold.
constexpr std::size_t kMaxFileNameBytes = 255;

// The separator this host puts between a folder and a name.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// True for a character that ends a path's folder part on this host: '/' on POSIX;
// '\\', '/' and ':' on Windows.
bool IsPathSeparator(char c);

// The length of the root of an absolute path: 1 for "/"; on Windows 3 for "C:\" (or "C:/") and
// the length of "\\server\share\" for a share. 0 for a relative path (on Windows "C:x" and "\x"
// too, which depend on the current drive or folder).
std::size_t RootLength(std::string_view path);

// The folder part: everything up to and including the last separator ("" when there is none).
std::string ExtractFilePath(std::string_view path);
// The name part: everything after the last separator.
std::string ExtractFileName(std::string_view path);
// The extension: from the last '.' of the name part, dot included; "" when the name has no dot.
std::string ExtractFileExt(std::string_view path);

// Why this system's file systems refuse `name` as a file name beyond what every system refuses
// (a separator, a control character, an empty or overlong name): on Windows a character of
// < > : " / \ | ? *, a trailing dot or space, a device name (CON, NUL, COM1, ... also with an
// extension). "" when they take it, and always on POSIX.
std::string SystemNameProblem(std::string_view name);

// Names (or paths) as this system's file systems compare them, for keyed containers: byte for byte
// on POSIX; on Windows in any case, as NTFS compares names (Memo.doc and MEMO.DOC are one file).
struct TNameHash {
  std::size_t operator()(std::string_view name) const;
};
struct TSameName {
  bool operator()(std::string_view a, std::string_view b) const;
};

// A std::filesystem path of a UTF-8 path. (On Windows, GCC 12's std::filesystem reads a narrow
// string byte by byte as Latin-1, though it writes its narrow strings in UTF-8.)
std::filesystem::path FileSystemPath(const std::string& path);

// The path made absolute against the current folder, without its "." parts and repeated
// separators; ".." parts stay, as the folder they climb out of may be a link. So every spelling of
// one path that the system reads alike without following links gives one text. "" stays "".
std::string AbsolutePath(const std::string& path);

// True when something other than a folder is stored under this path (a regular file, a device,
// a link that leads to no folder, even a dangling one). A folder does not count.
bool FileExists(const std::string& path);
// True when anything at all is stored under this path: a file, a folder, a link (even a dangling one).
bool NameTaken(const std::string& path);

}  // namespace quorvane
