#pragma once
// The one error type of the storage layer.
#include <stdexcept>
#include <string>

namespace quorvane {

// The storage error: ends the running command and is shown to the user.
class EStorageError : public std::runtime_error {
 public:
  EStorageError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // errno for a refusal of the operating system; kCorrupt for a container we cannot follow.
  int Code() const { return code_; }
  static constexpr int kCorrupt = -1;

 private:
  int code_;
};

}  // namespace quorvane
