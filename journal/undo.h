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
  std::size_t restored = 0;
  std::vector<TUndoFailure> failures;
  std::vector<TDamagedLine> damaged;
  // The journal bears the undone mark now: nothing in it is left to undo.
  bool markedUndone = false;
  // Why the journal could not be marked undone although nothing is left to undo.
  std::string markError;
};

// Undoes the moves of the journal at `path`, last first, deciding each one from the disk: a
// document that stands under `to` while `from` is free is moved back with the no-replace move; an
// entry whose document is back already is passed over; one whose document is gone or whose old
// name is taken is reported and nothing is replaced. When no document of the journal is left under
// its new name (the ones that are gone do not count), the journal is renamed "....undone.jsonl".
TUndoReport UndoJournal(const std::string& path);

// The first words of every report of a document that could not get its old name back, followed by
// that name without a space.
inline constexpr const char* kUndoFailureText = "Could not restore file:";
// The text that reports it: "Could not restore file:" and the old name, a blank line, the reason.
std::string UndoFailureMessage(const TUndoFailure& failure);

}  // namespace quorvane
