// Lines written through one buffer: nothing reaches the file line by line, everything at the end.
#include "tools/line_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace quorvane::cli {
namespace {

#ifdef _WIN32
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY;
#else
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
#endif

std::size_t SizeOf(int file) {
  // The size comes from the open descriptor, so it counts the bytes handed to the file and none
  // that still wait in Buffer().
  struct stat status {};
  fstat(file, &status);
  return static_cast<std::size_t>(status.st_size);
}

TEST(LineOutput, LinesGoOutABufferAtATimeAndAllOfThemAtTheEnd) {
  const test::TempFolder folder;
  const std::string path = folder.Path() + "out.jsonl";
  const int file = open(path.c_str(), kOpenFlags, 0600);
  ASSERT_GE(file, 0);
  const std::string line = std::string(100, 'x') + "\n";
  std::size_t lines = 0;
  {
    TLineOutput output(file);
    // Each line is 101 bytes. The loop stops as soon as one more line would bring the buffer to
    // kBufferBytes, so everything so far is still held back.
    for (; output.Buffer().size() + line.size() < TLineOutput::kBufferBytes; ++lines) {
      output.Buffer() += line;
      output.Written();
    }
    EXPECT_EQ(SizeOf(file), 0u) << "a file is no terminal: no line goes out alone";
    // This line takes the buffer to kBufferBytes or just past it, which is what makes Written()
    // empty it.
    output.Buffer() += line;
    output.Written();
    ++lines;
    EXPECT_EQ(SizeOf(file), lines * line.size()) << "a full buffer goes out at once";
    output.Buffer() += "last\n";
    output.Written();
    EXPECT_EQ(SizeOf(file), lines * line.size());
  }
  // The closing brace has destroyed output, which writes the rest: the 5 bytes of "last\n".
  EXPECT_EQ(SizeOf(file), lines * line.size() + 5) << "what is left goes out at the end";
  close(file);
  EXPECT_TRUE(test::ReadFile(path).ends_with(line + "last\n"));
}

}  // namespace
}  // namespace quorvane::cli
