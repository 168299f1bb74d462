#pragma once
// Undoing a rename from its journal.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_folder.h"
#include "journal/journal_reader.h"

namespace quorvane {

struct TUndoFailure {
  std::string from;  // the name the document should get back
  std::string to;    // the name it was given
  std::string reason;
};

// Takes each document that could not get its old name back as undo meets it, so that a journal of
// millions of moves need not keep them all.
using TUndoFailureSink = std::function<void(const TUndoFailure&)>;

struct TUndoReport {
  // Set when the journal could not be read, or another undo of it is running ("this journal is
  // being undone"): nothing was done.
  std::string unreadable;
  std::size_t restored = 0;  // moved back now
  std::size_t back = 0;      // entries whose document has its old name again, now or before
  std::size_t entries = 0;   // the moves the journal holds
  std::size_t failed = 0;    // documents that did not get their old name back
  // Those documents, when no sink took them.
  std::vector<TUndoFailure> failures;
  std::vector<TDamagedLine> damaged;
  std::vector<TJournalPart> parts;   // the files of the journal, for the damaged lines' part
  std::vector<std::string> missing;  // parts of the journal that are not there
  // Lines are damaged and none holds a move: the journal is not taken as undone.
  bool nothingReadable = false;
  // The journal bears the undone mark now: every move it holds was taken back.
  bool markedUndone = false;
  // Why the journal could not be marked undone although every move was taken back.
  std::string markError;
};

// Undoes the moves of the journal that `path` is a part of (every part of it, as one), last first.
// Only one undo of a journal runs at a time: another one finds it locked and does nothing. Every
// line is read and every folder opened and checked before the first move; then, within the folder
// opened by its recorded real path, a document is moved back with the no-replace move only when the
// file under its new name is still the one that was renamed and its old name is free. A document
// already back is passed over; the others (gone, another file under the new name, the old name
// taken, the folder no longer the one recorded) are reported and nothing is replaced. A document
// left under both names by a move cut short keeps its old one. Only when every move was taken back,
// no part is missing and some line could be read are the journal's files renamed
// "....undone.jsonl" (the first part last); otherwise they stay for a later undo, and how far it
// came is kept beside them for the listing.
TUndoReport UndoJournal(const std::string& path, const TUndoFailureSink& onFailure = {});

enum class TUndoProgress { NotUndone, PartlyUndone, Undone, BeingUndone };

struct TJournalStatus {
  TUndoProgress progress = TUndoProgress::NotUndone;
  std::optional<std::uint64_t> entries;  // none when the journal cannot be read
  std::uint64_t back = 0;                // of a journal partly undone
};

// What the listing shows of a journal, from its end line and what the last undo of it kept, without
// a look at its documents: a journal is read through only when it has no end line (its rename
// stopped midway, or it is of an older version).
TJournalStatus JournalStatus(const TJournalFile& journal);

// The first words of every report of a document that could not get its old name back, followed by
// that name without a space.
inline constexpr const char* kUndoFailureText = "Could not restore file:";
// The text that reports it: "Could not restore file:" and the old name, a blank line, the reason.
std::string UndoFailureMessage(const TUndoFailure& failure);

}  // namespace quorvane
