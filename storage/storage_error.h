#pragma once
// The one error type of the storage layer.
#include <stdexcept>
#include <string>

namespace quorvane {

// The storage error: ends the running command and is shown to the user.
class EStorageError : public std::runtime_error {
 public:
  EStorageError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // errno for a refusal of the operating system; kCorrupt for a container we cannot follow;
  // kTimedOut or kReaderStopped for a read that was ended.
  int Code() const { return code_; }
  static constexpr int kCorrupt = -1;
  // The read passed its deadline (storage/read_deadline.h), or the process that read it stopped:
  // the document cannot be read now, whatever it holds.
  static constexpr int kTimedOut = -2;
  static constexpr int kReaderStopped = -3;

 private:
  int code_;
};

}  // namespace quorvane
