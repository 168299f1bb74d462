#include "journal/undo.h"

#include <map>
#include <memory>
#include <tuple>

#include "journal/journal_folder.h"
#include "journal/move_failure.h"
#include "journal/real_folder.h"
#include "platform/file_move.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

enum class TOutcome { Restored, AlreadyBack, WouldMove, Failed };

std::string FullPath(const std::string& folder, const std::string& name) {
  return IsPathSeparator(folder.back()) ? folder + name : folder + kPathSeparator + name;
}

// The journal's moves with what undoing them needs, each folder checked before anything moves.
class TUndoRun {
 public:
  explicit TUndoRun(const std::vector<TJournalEntry>& moves) : moves_(moves) {
    for (std::size_t i = 0; i < moves_.size(); ++i) {
      const TJournalEntry& move = moves_[i];
      if (!checked_.contains(move.folder)) {
        const TRealFolder folder(move.folder);
        checked_[move.folder] = {folder.Identity(), folder.Problem()};
      }
      if (move.identity) chains_[{move.folder, move.identity->device, move.identity->inode}].push_back(i);
    }
  }

  // Takes back (or, dry, only looks at) every move, last first, and says how each ended.
  void Run(bool dry, TUndoReport& report) {
    report.entries = moves_.size();
    for (std::size_t i = moves_.size(); i-- > 0;) {
      const TJournalEntry& move = moves_[i];
      std::string reason;
      const TOutcome outcome = Folder(move.folder, reason) ? Undo(i, dry, reason) : TOutcome::Failed;
      if (outcome == TOutcome::Restored) ++report.restored;
      if (outcome == TOutcome::Restored || outcome == TOutcome::AlreadyBack) ++report.back;
      if (outcome == TOutcome::Failed)
        report.failures.push_back({FullPath(move.folder, move.from), FullPath(move.folder, move.to), reason});
    }
  }

 private:
  struct TFolderCheck {
    TFileIdentity identity;
    std::string problem;
  };

  // Opens the move's folder unless it is the one open: it must still be the folder checked.
  bool Folder(const std::string& path, std::string& reason) {
    const TFolderCheck& check = checked_.at(path);
    if (!check.problem.empty()) {
      reason = check.problem;
      return false;
    }
    if (!open_ || openPath_ != path) {
      open_ = std::make_unique<TRealFolder>(path);
      openPath_ = path;
    }
    if (!open_->IsOpen()) {
      reason = open_->Problem();
    } else if (!SameFile(open_->Identity(), check.identity)) {
      reason = "the folder " + path + " changed while undoing";
    }
    return reason.empty();
  }

  // True when the document of move `i` stands under the old name of this move or of an earlier
  // move of the same document (an earlier undo took it further back).
  bool Back(std::size_t i, const std::optional<TNameStatus>& under, const std::optional<TNameStatus>& old) const {
    const TJournalEntry& move = moves_[i];
    if (!move.identity) return old && !(under && !under->folder);  // no identity: the names alone tell
    for (const std::size_t j : chains_.at({move.folder, move.identity->device, move.identity->inode})) {
      if (j > i) break;
      const auto earlier = open_->Look(moves_[j].from);
      if (earlier && SameFile(earlier->identity, *move.identity)) return true;
    }
    return false;
  }

  TOutcome Undo(std::size_t i, bool dry, std::string& reason) {
    const TJournalEntry& move = moves_[i];
    const auto under = open_->Look(move.to);
    const auto old = open_->Look(move.from);
    // The document is the file recorded; a journal without identities takes any file but a folder.
    const bool documentUnderNew = under && !under->folder &&
                                  (!move.identity || SameFile(under->identity, *move.identity)) && move.from != move.to;
    if (documentUnderNew) {
      if (old && SameFile(old->identity, under->identity)) {
        // Under both names: a move cut short between its link and its unlink. The old name stays.
        if (dry) return TOutcome::WouldMove;
        const std::error_code error = RemoveFileAt(open_->Handle(), move.to);
        if (!error) return TOutcome::Restored;
        reason = error.message();
        return TOutcome::Failed;
      }
      if (old) {
        reason = kNameTakenReason;
        return TOutcome::Failed;
      }
      if (dry) return TOutcome::WouldMove;
      const std::error_code error = MoveFileNoReplaceAt(open_->Handle(), move.to, move.from);
      if (!error) return TOutcome::Restored;
      reason = MoveFailureReason(error);
      return TOutcome::Failed;
    }
    if (Back(i, under, old)) return TOutcome::AlreadyBack;
    reason = under ? kNotTheDocumentReason : kDocumentGoneReason;
    return TOutcome::Failed;
  }

  const std::vector<TJournalEntry>& moves_;
  std::map<std::string, TFolderCheck> checked_;
  std::map<std::tuple<std::string, std::uint64_t, std::uint64_t>, std::vector<std::size_t>> chains_;
  std::unique_ptr<TRealFolder> open_;
  std::string openPath_;
};

}  // namespace

TUndoReport UndoJournal(const std::string& path) {
  TUndoReport report;
  TJournalContents contents;
  if (!ReadJournal(path, contents, report.unreadable)) return report;
  report.damaged = std::move(contents.damaged);
  TUndoRun(contents.moves).Run(false, report);
  if (!report.failures.empty()) return report;
  const std::string undone = UndoneJournalPath(path);
  const std::error_code error = undone == path ? std::error_code() : MoveFileNoReplace(path, undone);
  if (!error) {
    report.markedUndone = true;
  } else {
    report.markError = "cannot mark the journal " + path + " undone: " + MoveFailureReason(error);
  }
  return report;
}

bool UndoneSoFar(const std::string& path, std::size_t& back, std::size_t& entries, std::string& error) {
  TJournalContents contents;
  if (!ReadJournal(path, contents, error)) return false;
  TUndoReport report;
  TUndoRun(contents.moves).Run(true, report);
  back = report.back;
  entries = report.entries;
  return true;
}

std::string UndoFailureMessage(const TUndoFailure& failure) {
  return kUndoFailureText + failure.from + "\n\n" + failure.reason;
}

}  // namespace quorvane
