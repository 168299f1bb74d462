#pragma once
// Runs quorvane-cli as a program and catches what it says. Its state (the rename journals) goes to
// a temporary folder unless a test names another: XDG_STATE_HOME and HOME never reach the real home.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Variables to set (or, for nullopt, to unset) for the run, over the test's own environment.
using Environment = std::map<std::string, std::optional<std::string>>;

// A state folder of the whole test program, for tests that do not look at the journals.
const std::string& SharedStateHome();

CliRun RunCli(std::vector<std::string> arguments, const Environment& environment = {});

}  // namespace quorvane::test
