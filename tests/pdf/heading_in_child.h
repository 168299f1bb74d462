#pragma once
// Reads a PDF's heading in a child process with a time limit, so that a file that makes the
// libraries loop fails its test instead of stopping the run, and whatever they print is caught.
#include <chrono>
#include <string>

namespace quorvane::test {

struct THeadingRun {
  bool finished = false;  // within the time limit, and the child ended normally
  std::string heading;
  std::string errorOutput;  // what the child wrote on standard error
  double seconds = 0;
};

THeadingRun ReadPdfHeadingInChild(const std::string& path, std::chrono::seconds limit);

}  // namespace quorvane::test
