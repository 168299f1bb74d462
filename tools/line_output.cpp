#include "tools/line_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace quorvane::cli {
namespace {

// The most one write is given: Windows' takes its length as an unsigned int.
constexpr std::size_t kMaxWriteBytes = std::size_t{1} << 30;

}  // namespace

TLineOutput::TLineOutput(int file) : file_(file), eachLine_(isatty(file) == 1) {
  // What stdio holds already goes first.
  std::fflush(stdout);
  buffer_.reserve(kBufferBytes + kBufferBytes / 4);
}

TLineOutput::~TLineOutput() { Flush(); }

void TLineOutput::Written() {
  if (eachLine_ || buffer_.size() >= kBufferBytes) Flush();
}

void TLineOutput::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const auto count = static_cast<unsigned>(std::min(buffer_.size() - done, kMaxWriteBytes));
    const auto result = write(file_, buffer_.data() + done, count);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) break;  // a closed pipe or a full disk: what is left has nowhere to go
    done += static_cast<std::size_t>(result);
  }
  buffer_.clear();
}

}  // namespace quorvane::cli
