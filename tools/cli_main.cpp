#include <cstdio>
#include <string>

#include "tools/cli_commands.h"

namespace {

void PrintUsage() { std::fputs("usage: quorvane-cli COMMAND [OPTIONS] PATH...\n", stderr); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage();
    return 2;
  }
  const std::string command = argv[1];
  const quorvane::cli::Arguments arguments(argv + 2, argv + argc);
  if (command == "plan") return quorvane::cli::Plan(arguments);
  if (command == "rename") return quorvane::cli::Rename(arguments);
  if (command == "props") return quorvane::cli::Props(arguments);
  if (command == "undo") return quorvane::cli::Undo(arguments);
  std::fprintf(stderr, "quorvane-cli: unknown command '%s'\n", command.c_str());
  PrintUsage();
  return 2;
}
