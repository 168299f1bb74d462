#pragma once
// A lock on a file of the program's own (a rename journal), taken without waiting and held by the
// open file: it goes with the process that holds it, whatever ends it.
#include <string>
#include <system_error>

namespace quorvane {

enum class TLockKind { Exclusive, Shared };

class TFileLock {
 public:
  TFileLock() = default;
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // Opens the file at `path` (a link itself is not followed) and locks it; fails with
  // std::errc::operation_would_block when a lock that excludes this one is held, and with the
  // open's error when the file cannot be opened. The file's bytes stay readable by everyone.
  [[nodiscard]] std::error_code Lock(const std::string& path, TLockKind kind);
  bool IsLocked() const;
  // True while the lock is held and `path` still names the locked file.
  bool Names(const std::string& path) const;

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace quorvane
