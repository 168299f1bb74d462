#pragma once
// Undoing a rename from its journal.
#include <cstddef>
#include <string>
#include <vector>

#include "journal/journal_reader.h"

namespace quorvane {

struct TUndoFailure {
  std::string from;  // the name the document should get back
  std::string to;    // the name it was given
  std::string reason;
};

struct TUndoReport {
  // Set when the journal could not be read: nothing was done.
  std::string unreadable;
  std::size_t restored = 0;  // moved back now
  std::size_t back = 0;      // entries whose document has its old name again, now or before
  std::size_t entries = 0;   // the moves the journal holds
  std::vector<TUndoFailure> failures;
  std::vector<TDamagedLine> damaged;
  // The journal bears the undone mark now: every move it holds was taken back.
  bool markedUndone = false;
  // Why the journal could not be marked undone although every move was taken back.
  std::string markError;
};

// Undoes the moves of the journal at `path`, last first. Every line is read and every folder opened
// and checked before the first move; then, within the folder opened by its recorded real path, a
// document is moved back with the no-replace move only when the file under its new name is still
// the one that was renamed and its old name is free. A document already back is passed over; the
// others (gone, another file under the new name, the old name taken, the folder no longer the one
// recorded) are reported and nothing is replaced. A document left under both names by a move cut
// short keeps its old one. Only when every move was taken back is the journal renamed
// "....undone.jsonl"; otherwise it stays for a later undo.
TUndoReport UndoJournal(const std::string& path);

// How far the journal at `path` is undone, moving nothing: `back` of its `entries` moves have their
// document under the old name again. False with `error` when it cannot be read.
bool UndoneSoFar(const std::string& path, std::size_t& back, std::size_t& entries, std::string& error);

// The first words of every report of a document that could not get its old name back, followed by
// that name without a space.
inline constexpr const char* kUndoFailureText = "Could not restore file:";
// The text that reports it: "Could not restore file:" and the old name, a blank line, the reason.
std::string UndoFailureMessage(const TUndoFailure& failure);

}  // namespace quorvane
