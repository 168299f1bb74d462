#pragma once
// Runs quorvane-cli as a program and captures what it says; writes the documents it works on.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace quorvane::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The program runs with this process's environment (TZ included).
inline CliRun RunCli(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), QUORVANE_CLI_PATH);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const TempFolder capture;
  const std::string outPath = capture.Path() + "out";
  const std::string errPath = capture.Path() + "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  CliRun run;
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

inline std::string WriteDocument(const TempFolder& folder, const std::string& name, const std::string& title,
                                 const std::string& author = "") {
  return folder.Write(name, SummaryDocument(title, author));
}

// A file with the compound-file signature whose header cannot be followed.
inline std::string WriteBrokenDocument(const TempFolder& folder, const std::string& name) {
  std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  bytes.resize(512, '\xff');
  return folder.Write(name, bytes);
}

// One tab-separated row of plan's output for a document of `folder`.
inline std::string Line(const TempFolder& folder, const std::string& original, const std::string& renamed) {
  return folder.Path() + "\t" + original + "\t" + renamed + "\n";
}

}  // namespace quorvane::test
