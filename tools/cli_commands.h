#pragma once
// The subcommands of quorvane-cli. Each takes the arguments after its own name and returns the
// process's exit status.
#include <string>
#include <vector>

namespace quorvane::cli {

using Arguments = std::vector<std::string>;

// plan [--field LABEL]... [--prefix TEXT] [--suffix TEXT] [--delimiter TEXT] [--no-auto-increment]
//      [--passes N] PATH...
// Adds the qualifying paths as the window does, generates the new names N times and prints one
// line per row: Path, Original Filename and New Filename, separated by tabs.
int Plan(const Arguments& arguments);
// rename, with plan's options: plans, prints the rows, then renames every document as the window's
// "Rename" does. Exit status 1 when any rename failed.
int Rename(const Arguments& arguments);
// props FILE...: one JSON object per path with whether it qualifies and its summary properties.
int Props(const Arguments& paths);

}  // namespace quorvane::cli
