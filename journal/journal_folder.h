#pragma once
// Where the journals are kept, and which ones are there.
#include <string>
#include <vector>

namespace quorvane {

// $XDG_STATE_HOME/quorvane/journal; ~/.local/state stands in for XDG_STATE_HOME when it is unset,
// empty or relative (the XDG rules say to ignore a relative one). "" with `error` saying why when
// there is no home folder to fall back on.
std::string JournalFolder(std::string& error);

struct TJournalPart {
  std::size_t number = 1;  // counted from 1
  std::string path;
};

struct TJournalFile {
  // The file a journal is known by: its first part.
  std::string path;
  // When the rename started, "yyyy-mm-dd hh:mm:ss.mmm" in UTC, from the name (without the
  // milliseconds for journals named to the second).
  std::string time;
  // The first part bears the undone mark: undo marks it last.
  bool undone = false;
  // Every part, first to last; a rename writes more than one only when one would pass
  // kMaxJournalBytes. `missing` holds the names of parts that should be among them and are not.
  std::vector<TJournalPart> parts;
  std::vector<std::string> missing;
};

// The file of part `number` among `parts`; `otherwise` when it is not among them.
const std::string& PartFile(const std::vector<TJournalPart>& parts, std::size_t number, const std::string& otherwise);

// The journals in `folder` (non-empty files named as TJournalWriter names them, undone or not), each
// with its parts, newest first by when their rename started; nothing when the folder does not exist.
std::vector<TJournalFile> ListJournals(const std::string& folder);

// The journal that the file at `path` is a part of, found beside it; a file that is not named as a
// journal (or is not there) stands for a journal of one part.
TJournalFile JournalOf(const std::string& path);

// The name of part `part` (from 2) of the journal whose first part is at `first`:
// "....part<k>.jsonl" in place of ".jsonl".
std::string JournalPartPath(const std::string& first, std::size_t part);

// The name a journal takes once undone: "....undone.jsonl" in place of ".jsonl" (or after a name
// without it); the name itself when it bears the mark already.
std::string UndoneJournalPath(const std::string& path);
bool IsUndoneJournalPath(const std::string& path);

}  // namespace quorvane
