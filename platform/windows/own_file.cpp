/*
 * Writes a whole file by way of a second file beside it, and reads one back up to a size limit.
 * ReplaceOwnFile fills path + ".new" and moves it over the target only once every byte is written
 * and the handle closed, so a failure before the move leaves the old content in place. Both
 * functions report failure by their result alone, without a reason.
 */
#include "platform/own_file.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

// Closes a handle when it goes.
class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  ~THandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // Gives the result of the close, which the destructor cannot. The handle is then set invalid so
  // that the destructor does not close it a second time.
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

}  // namespace

bool ReplaceOwnFile(const std::string& path, std::string_view text) {
  const auto wide = WidePath(path);
  const auto written = WidePath(path + ".new");
  if (!wide || !written || text.size() > MAXDWORD) return false;
  // CREATE_ALWAYS empties a ".new" left by an earlier run.
  THandle file(CreateFileW(written->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) return false;
  DWORD done = 0;
  const bool complete =
      WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &done, nullptr) != 0 && done == text.size();
  // The file was opened with no sharing, so the move below would fail while this handle is open.
  const bool closed = file.Close();
  if (complete && closed && MoveFileExW(written->c_str(), wide->c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return true;
  DeleteFileW(written->c_str());
  return false;
}

std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t maxBytes) {
  const auto wide = WidePath(path);
  if (!wide || maxBytes >= MAXDWORD) return std::nullopt;
  // A link or junction is opened itself, and refused as no regular file.
  THandle file(CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.Get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      GetFileType(file.Get()) != FILE_TYPE_DISK)
    return std::nullopt;
  // One byte more than the limit is asked for, so a result longer than maxBytes tells the caller
  // that the file is too large: with a limit of 100, a file of 250 bytes gives 101. The check on
  // maxBytes above keeps this sum within a DWORD.
  std::string bytes(maxBytes + 1, '\0');
  DWORD got = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace quorvane
