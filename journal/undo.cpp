/*
 * Puts renamed documents back by walking a journal's moves from last to first. UndoMove judges
 * each one by what is on the disk now, and UndoJournal gathers the outcomes and marks the journal
 * undone unless a document was kept under its new name.
 */
#include "journal/undo.h"

#include <cerrno>

#include "journal/journal_folder.h"
#include "journal/move_failure.h"
#include "platform/file_move.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

enum class TEntryOutcome { Restored, AlreadyBack, Gone, Kept };

TEntryOutcome UndoMove(const TJournalEntry& move, std::string& reason) {
  const bool fromTaken = NameTaken(move.from);
  // A folder under the new name is not the document that was renamed.
  if (move.from == move.to || !FileExists(move.to)) {
    // Also covers an entry whose two paths are equal: there is nothing to move.
    if (fromTaken) return TEntryOutcome::AlreadyBack;
    reason = kDocumentGoneReason;
    return TEntryOutcome::Gone;
  }
  if (fromTaken) {
    reason = kNameTakenReason;
    return TEntryOutcome::Kept;
  }
  if (MoveFileNoReplace(move.to, move.from)) return TEntryOutcome::Restored;
  // Saved at once, before later calls can change errno.
  const int error = errno;
  reason = MoveFailureReason(error);
  return error == ENOENT ? TEntryOutcome::Gone : TEntryOutcome::Kept;
}

}  // namespace

TUndoReport UndoJournal(const std::string& path) {
  TUndoReport report;
  TJournalContents contents;
  if (!ReadJournal(path, contents, report.unreadable)) return report;
  report.damaged = std::move(contents.damaged);
  bool anyKept = false;
  // Order matters: after a to b and then c to a, the second move must be undone first to free the
  // name a.
  for (auto move = contents.moves.rbegin(); move != contents.moves.rend(); ++move) {
    std::string reason;
    switch (UndoMove(*move, reason)) {
      case TEntryOutcome::Restored:
        ++report.restored;
        break;
      case TEntryOutcome::AlreadyBack:
        break;
      case TEntryOutcome::Kept:
        anyKept = true;
        [[fallthrough]];
      case TEntryOutcome::Gone:
        report.failures.push_back({move->from, move->to, reason});
        break;
    }
  }
  // The journal keeps its name, so the undo can be run again once the obstacle is gone.
  if (anyKept) return report;
  const std::string undone = UndoneJournalPath(path);
  if (undone == path || MoveFileNoReplace(path, undone)) {
    report.markedUndone = true;
  } else {
    const int error = errno;
    report.markError = "cannot mark the journal " + path + " undone: " + MoveFailureReason(error);
  }
  return report;
}

std::string UndoFailureMessage(const TUndoFailure& failure) {
  return kUndoFailureText + failure.from + "\n\n" + failure.reason;
}

}  // namespace quorvane
