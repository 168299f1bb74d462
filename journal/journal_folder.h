#pragma once
// Where the journals are kept, and which ones are there.
#include <string>
#include <vector>

namespace quorvane {

// $XDG_STATE_HOME/quorvane/journal; ~/.local/state stands in for XDG_STATE_HOME when it is unset,
// empty or relative (the XDG rules say to ignore a relative one). "" with `error` saying why when
// there is no home folder to fall back on.
std::string JournalFolder(std::string& error);

struct TJournalFile {
  std::string path;
  // When the rename started, "yyyy-mm-dd hh:mm:ss.mmm" in UTC, from the name (without the
  // milliseconds for journals named to the second).
  std::string time;
  bool undone = false;
};

// The journals in `folder` (non-empty files named as TJournalWriter names them, undone or not),
// newest first by when their rename started; nothing when the folder does not exist.
std::vector<TJournalFile> ListJournals(const std::string& folder);

// The name a journal takes once undone: "....undone.jsonl" in place of ".jsonl" (or after a name
// without it); the name itself when it bears the mark already.
std::string UndoneJournalPath(const std::string& path);
bool IsUndoneJournalPath(const std::string& path);

}  // namespace quorvane
