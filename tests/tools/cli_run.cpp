/*
 * Starts quorvane-cli as a child process, waits for it to end and returns its exit status with the
 * text of both output streams. RunCli puts the program's path before the arguments, has
 * EnvironmentFor merge the variables and passes both to Run, which has one version for Windows and
 * one for POSIX. The output goes to two files in a temporary folder of the run and is read after
 * the child has ended, so the child cannot block on a full pipe. The state folder is shared by all
 * runs that do not name another.
 */
#include "tests/tools/cli_run.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;
#endif

#include "tests/support/temp_folder.h"
#ifdef _WIN32
#include "platform/windows/wide_text.h"
#endif

namespace quorvane::test {
namespace {

std::vector<std::string> EnvironmentFor(const Environment& overrides) {
  Environment variables = {{"XDG_STATE_HOME", SharedStateHome()}, {"HOME", SharedStateHome()}};
#ifdef _WIN32
  variables["LOCALAPPDATA"] = SharedStateHome();
#endif
  // Laid over the defaults, so a test can name its own state folder or unset one of them with
  // nullopt.
  for (const auto& [name, value] : overrides) variables[name] = value;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // An inherited variable is dropped if its name is in the map, even with nullopt. That is how
    // unsetting works, and it keeps a name from appearing twice.
    if (!variables.contains(text.substr(0, text.find('=')))) environment.push_back(text);
  }
  for (const auto& [name, value] : variables) {
    if (value) environment.push_back(name + "=" + *value);
  }
  return environment;
}

#ifdef _WIN32
HANDLE CaptureFile(const std::string& path) {
  // TRUE makes the handle inheritable; without it the child could not write to the file.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(WideText(path).value_or(L"").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

int Run(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
        const std::string& outPath, const std::string& errPath) {
  std::wstring commandLine;
  // Windows hands a program one string and not a list, so each argument is quoted to be split
  // again at the same places.
  for (const std::string& argument : arguments)
    commandLine += (commandLine.empty() ? L"" : L" ") + QuotedArgument(WideText(argument).value_or(L""));
  std::wstring block;
  for (const std::string& variable : variables) block += WideText(variable).value_or(L"") + L'\0';
  // Each variable ends with a null character, and one more marks the end of the block.
  block += L'\0';
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = CaptureFile(outPath);
  startup.hStdError = CaptureFile(errPath);
  PROCESS_INFORMATION process{};
  // Stays -1 if the program cannot be started, so a check of the status fails.
  DWORD exitCode = static_cast<DWORD>(-1);
  if (CreateProcessW(WideText(arguments[0]).value_or(L"").c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  // The parent's own handles are closed before RunCli opens the files to read them.
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  return static_cast<int>(exitCode);
}
#else
// The pointers lead into the strings, so the vector must stay alive and unchanged while they are
// used. The null at the end is how the called program finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int Run(std::vector<std::string>& arguments, std::vector<std::string>& variables, const std::string& outPath,
        const std::string& errPath) {
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(variables);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 are opened in the child, so the output of the test program itself is not
  // redirected.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int status = -1;
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    // WEXITSTATUS has a meaning just for a normal exit; a child ended by a signal gives -1.
    status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return status;
}
#endif

}  // namespace

const std::string& SharedStateHome() {
  // Made at the first call and kept until the test program ends, so the returned reference stays
  // valid throughout.
  static const TempFolder folder;
  static const std::string path = folder.Path();
  return path;
}

CliRun RunCli(std::vector<std::string> arguments, const Environment& environment) {
  // Becomes argv[0], which Run also uses as the path of the program to start.
  arguments.insert(arguments.begin(), QUORVANE_CLI_PATH);
  std::vector<std::string> variables = EnvironmentFor(environment);
  const TempFolder capture;
  const std::string outPath = capture.Path() + "out";
  const std::string errPath = capture.Path() + "err";
  CliRun run;
  run.status = Run(arguments, variables, outPath, errPath);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace quorvane::test
