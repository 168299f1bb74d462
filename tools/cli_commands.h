#pragma once
// The commands of quorvane-cli. Each takes what the options asked for and returns the process's
// exit status; cli_options.cpp lists them with their options.
#include "tools/exit_status.h"

namespace quorvane::cli {

struct TCliRequest;

// Adds the qualifying paths as the window does, generates the new names and prints one row per
// document. Exit status 2 when a document or folder could not be read.
TExitStatus Plan(const TCliRequest& request);
// Plans and prints the rows, then renames every document as the window's "Rename" does. Exit
// status 1 when a rename failed, 2 when a document or folder could not be read.
TExitStatus Rename(const TCliRequest& request);
// One JSON object per path with whether it qualifies and its summary properties or the reason it
// does not. Exit status 1 when a document could not be read.
TExitStatus Props(const TCliRequest& request);
// undo [JOURNAL] | undo --list: gives the documents of a rename their old names back, from the given
// journal or the newest one not undone; --list shows every journal. Exit status 1 when some entries
// could not be restored, 2 when there is no journal or it cannot be read.
TExitStatus Undo(const TCliRequest& request);

}  // namespace quorvane::cli
