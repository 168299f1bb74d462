/*
 * Starts the command-line program as a child process with a prepared environment, waits for it to
 * end, and returns its exit status with what it wrote. Output goes to two files and not to pipes,
 * so a child that writes much cannot block on a full pipe while the parent waits.
 */
#include "tests/tools/cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/temp_folder.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace quorvane::test {
namespace {

std::vector<std::string> EnvironmentFor(const Environment& overrides) {
  Environment variables = {{"XDG_STATE_HOME", SharedStateHome()}, {"HOME", SharedStateHome()}};
  // A nullopt stays in the map: it still keeps the inherited entry out below, and is then not
  // added back.
  for (const auto& [name, value] : overrides) variables[name] = value;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!variables.contains(text.substr(0, text.find('=')))) environment.push_back(text);
  }
  for (const auto& [name, value] : variables) {
    if (value) environment.push_back(name + "=" + *value);
  }
  return environment;
}

// The pointers lead into texts, which must stay alive and unchanged while they are used. The
// closing null marks the end, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

const std::string& SharedStateHome() {
  // Made on the first call and kept until the program exits, so runs share one folder.
  static const TempFolder folder;
  static const std::string path = folder.Path();
  return path;
}

CliRun RunCli(std::vector<std::string> arguments, const Environment& environment) {
  arguments.insert(arguments.begin(), QUORVANE_CLI_PATH);
  std::vector<std::string> variables = EnvironmentFor(environment);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(variables);
  const TempFolder capture;
  const std::string outPath = capture.Path() + "out";
  const std::string errPath = capture.Path() + "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  CliRun run;
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    // A child ended by a signal gives -1, the same value that stays when the spawn fails.
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace quorvane::test
