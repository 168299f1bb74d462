#pragma once
// The commands of quorvane-cli and their options, each described once in a table: the parser, the
// dispatch and the usage text all read the same tables, so a new command or option is one entry.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "naming/naming_settings.h"
#include "platform/heading_options.h"
#include "tools/exit_status.h"

namespace quorvane::cli {

using Arguments = std::vector<std::string>;

// What the options of any command can ask for; each command reads the part it takes.
struct TCliRequest {
  TNamingSettings settings;  // the window's starting values
  int passes = 1;
  bool json = false;
  bool verbose = false;
  bool keepGoing = false;
  bool recursive = false;
  bool heading = false;            // props: read and print each document's heading too
  THeadingOptions headingOptions;  // --ocr: scanned pages are read too
  bool journal = true;             // rename: --no-journal renames without one
  bool list = false;               // undo: --list shows the journals instead
  bool help = false;
  std::vector<std::string> paths;
};

inline constexpr std::size_t kAnyNumberOfPaths = std::numeric_limits<std::size_t>::max();

struct TCommand {
  std::string_view name;
  std::string_view operands;  // what follows the options in the synopsis
  std::string_view summary;   // for the usage text, wrapped by hand
  TExitStatus (*run)(const TCliRequest& request);
  // How many paths the command takes.
  std::size_t minPaths;
  std::size_t maxPaths;
};

// The command of this name; nullptr for none.
const TCommand* FindCommand(std::string_view name);

// Reads the arguments that follow the command's name: options anywhere until "--", "--name=value"
// or "--name value" for options with a value, every other argument a path. nullopt after saying on
// standard error what is wrong: an unknown option, a value that will not do (a field label that is
// not one of the window's, with the nearest label as a suggestion), or more paths than the command
// takes. (Too few paths leave that to the caller, as --help needs none.)
std::optional<TCliRequest> ParseArguments(const TCommand& command, const Arguments& arguments);

// Every command, option and exit status.
std::string UsageText();

// The program's name and version.
std::string VersionText();

}  // namespace quorvane::cli
