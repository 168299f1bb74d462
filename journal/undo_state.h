#pragma once
// How far the last undo of a journal came, kept in a small file beside it while the journal is not
// wholly undone: the listing reads it instead of looking at every document again.
#include <optional>
#include <string>

#include "journal/journal_line.h"

namespace quorvane {

// "....undo-state" beside the journal whose first part is at `journal`, whether marked or not.
std::string UndoStatePath(const std::string& journal);

// Replaces the file at once (written beside it and renamed over it); false when it cannot be made.
bool WriteUndoState(const std::string& journal, const TUndoState& state);
// The state kept for the journal; nullopt when there is none, or what is there is not ours.
std::optional<TUndoState> ReadUndoState(const std::string& journal);
void RemoveUndoState(const std::string& journal);

}  // namespace quorvane
