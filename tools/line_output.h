#pragma once
// Standard output through one buffer: lines are gathered and written a buffer at a time, so that a
// command printing a line per document costs one system call per buffer, not per line. On a
// terminal each line goes out at once, for the person watching.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::cli {

class TLineOutput {
 public:
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  // Writes to the descriptor `file` (standard output by default).
  explicit TLineOutput(int file = 1);
  // Writes what is left.
  ~TLineOutput();
  TLineOutput(const TLineOutput&) = delete;
  TLineOutput& operator=(const TLineOutput&) = delete;

  // The buffer itself, to build a line in place; Written() after each line.
  std::string& Buffer() { return buffer_; }
  void Written();
  void Flush();

 private:
  int file_;
  bool eachLine_;
  std::string buffer_;
};

}  // namespace quorvane::cli
