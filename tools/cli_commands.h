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
// rename, with plan's options and [--no-journal]: plans, prints the rows, then renames every
// document as the window's "Rename" does, writing a journal first unless told not to. Exit status 1
// when any rename failed, 2 when the journal could not be written.
int Rename(const Arguments& arguments);
// undo [JOURNAL] | undo --list: gives the documents of a rename their old names back, from the given
// journal or the newest one not undone; --list shows every journal. Exit status 1 when some entries
// could not be restored, 2 when there is no journal or it cannot be read.
int Undo(const Arguments& arguments);
// props FILE...: one JSON object per path with whether it qualifies and its summary properties.
int Props(const Arguments& paths);

}  // namespace quorvane::cli
