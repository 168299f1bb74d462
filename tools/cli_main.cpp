/*
 * Turns the command line into one run of a command and returns its exit status. The first argument
 * picks help, the version or a command; the remaining ones are parsed for that command, and wrong
 * usage ends early with the usage text on standard error.
 */
#include <cstdio>
#include <string>

#include "platform/local_time_zone.h"
#include "platform/standard_streams.h"
#include "tools/cli_options.h"
#include "tools/exit_status.h"

namespace {

using quorvane::cli::ExitCode;
using quorvane::cli::TExitStatus;

int WrongUsage() {
  std::fputs(quorvane::cli::UsageText().c_str(), stderr);
  return ExitCode(TExitStatus::Failed);
}

int Help() {
  std::fputs(quorvane::cli::UsageText().c_str(), stdout);
  return ExitCode(TExitStatus::Success);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvane::cli;
  quorvane::PrepareStandardStreams();
  quorvane::SettleLocalTimeZone();
  if (argc < 2) return WrongUsage();
  const std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") return Help();
  if (first == "--version") {
    std::fputs(VersionText().c_str(), stdout);
    return ExitCode(TExitStatus::Success);
  }
  const TCommand* command = FindCommand(first);
  if (command == nullptr) {
    std::fprintf(stderr, "quorvane-cli: unknown command '%s'\n", first.c_str());
    return WrongUsage();
  }
  const auto request = ParseArguments(*command, Arguments(argv + 2, argv + argc));
  if (!request) return WrongUsage();
  // Help comes before the check for too few paths, so "plan --help" works without a path.
  if (request->help) return Help();
  if (request->paths.size() < command->minPaths) return WrongUsage();
  return ExitCode(command->run(*request));
}
