// Windows has no fork: the heading is read on a thread of its own with the same time limit, and
// standard error is caught by pointing it at a file meanwhile (ctest runs one test per process). A
// reading past the limit is left running and reported unfinished; a crash ends the whole test
// program, which fails the test as loudly.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>

#include "pdf/pdf_heading.h"
#include "tests/pdf/heading_in_child.h"
#include "tests/support/temp_folder.h"

namespace quorvane::test {

THeadingRun ReadPdfHeadingInChild(const std::string& path, std::chrono::seconds limit) {
  THeadingRun run;
  const TempFolder capture;
  const std::string errorPath = capture.Path() + "err";
  std::fflush(stderr);
  const int savedError = _dup(_fileno(stderr));
  const int errorFile = _open(errorPath.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0600);
  _dup2(errorFile, _fileno(stderr));
  _close(errorFile);
  const auto start = std::chrono::steady_clock::now();
  auto reading = std::make_shared<std::promise<std::string>>();
  std::future<std::string> heading = reading->get_future();
  std::thread([reading, path] { reading->set_value(ReadPdfHeading(path)); }).detach();
  run.finished = heading.wait_for(limit) == std::future_status::ready;
  if (run.finished) run.heading = heading.get();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fflush(stderr);
  _dup2(savedError, _fileno(stderr));
  _close(savedError);
  run.errorOutput = ReadFile(errorPath);
  return run;
}

}  // namespace quorvane::test
