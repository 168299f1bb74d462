#pragma once
// A new file of the program's own, written at its end only and made to last through a crash: the
// rename journal.
#include <string>
#include <string_view>
#include <system_error>

namespace quorvane {

class TAppendFile {
 public:
  TAppendFile() = default;
  ~TAppendFile();
  TAppendFile(const TAppendFile&) = delete;
  TAppendFile& operator=(const TAppendFile&) = delete;

  // Creates `path`, readable and writable by the user only; fails with std::errc::file_exists when
  // the name is taken, by anything.
  [[nodiscard]] std::error_code CreateNew(const std::string& path);
  bool IsOpen() const;
  // Writes all of `text` at the end.
  [[nodiscard]] std::error_code Append(std::string_view text);
  // Makes what was written reach the disk.
  [[nodiscard]] std::error_code Sync();
  [[nodiscard]] std::error_code Close();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// Makes a new name in the folder itself last through a crash (where the system needs telling).
void SyncFolder(const std::string& folder);

// The real path of an existing folder: links resolved, in the system's own spelling; "" when it
// cannot be found.
std::string RealFolderPath(const std::string& folder);

// The number of this process.
long ProcessNumber();

// The folder for the program's state: $XDG_STATE_HOME/quorvane or ~/.local/state/quorvane;
// %LOCALAPPDATA%\Quorvane on Windows. "" when the environment names none, with `missing` saying
// what it lacks.
std::string StateFolder(std::string& missing);

}  // namespace quorvane
