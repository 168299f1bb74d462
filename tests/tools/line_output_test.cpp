// Lines written through one buffer: nothing reaches the file line by line, everything at the end.
#include "tools/line_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace quorvane::cli {
namespace {

// What the pipe holds now, without waiting.
std::string Waiting(int pipeEnd) {
  std::string got;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = read(pipeEnd, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(count));
  return got;
}

TEST(LineOutput, LinesGoOutABufferAtATimeAndAllOfThemAtTheEnd) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  ASSERT_GE(fcntl(ends[1], F_SETPIPE_SZ, 4 * TLineOutput::kBufferBytes), 0) << "room for a whole buffer";
  const std::string line(100, 'x');
  std::size_t lines = 0;
  {
    TLineOutput output(ends[1]);
    for (; output.Buffer().size() + line.size() + 1 < TLineOutput::kBufferBytes; ++lines) {
      output.Buffer() += line + "\n";
      output.Written();
    }
    EXPECT_EQ(Waiting(ends[0]), "") << "a pipe is no terminal: no line goes out alone";
    output.Buffer() += line + "\n";
    output.Written();
    ++lines;
    EXPECT_EQ(Waiting(ends[0]).size(), lines * (line.size() + 1)) << "a full buffer goes out at once";
    output.Buffer() += "last\n";
    output.Written();
  }
  EXPECT_EQ(Waiting(ends[0]), "last\n") << "what is left goes out at the end";
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace quorvane::cli
