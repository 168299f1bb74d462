#include "journal/undo.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>

#include "journal/journal_limits.h"
#include "journal/journal_lock.h"
#include "journal/move_failure.h"
#include "journal/real_folder.h"
#include "journal/undo_state.h"
#include "platform/file_move.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

enum class TOutcome { Restored, AlreadyBack, Failed };

constexpr std::uint32_t kNoEarlierMove = ~std::uint32_t{0};

std::string FullPath(const std::string& folder, std::string_view name) {
  return (IsPathSeparator(folder.back()) ? folder : folder + kPathSeparator) + std::string(name);
}

// The journal's moves with what undoing them needs, each folder checked before anything moves.
class TUndoRun {
 public:
  explicit TUndoRun(const TJournalMoves& moves) : moves_(moves) {
    checked_.reserve(moves_.Folders().size());
    for (const std::string& folder : moves_.Folders()) {
      const TRealFolder opened(folder);
      checked_.push_back({opened.Identity(), opened.Problem()});
    }
    LinkEarlierMoves();
  }

  // Takes back every move, last first, and says how each ended.
  void Run(TUndoReport& report, const TUndoFailureSink& onFailure) {
    report.entries = moves_.Size();
    for (std::size_t i = moves_.Size(); i-- > 0;) {
      const TJournalMove move = moves_.At(i);
      std::string reason;
      const TOutcome outcome = Folder(move.folder, reason) ? Undo(i, move, reason) : TOutcome::Failed;
      if (outcome == TOutcome::Restored) ++report.restored;
      if (outcome != TOutcome::Failed) {
        ++report.back;
        continue;
      }
      ++report.failed;
      const std::string& folder = moves_.Folders()[move.folder];
      TUndoFailure failure{FullPath(folder, move.from), FullPath(folder, move.to), std::move(reason)};
      if (onFailure) {
        onFailure(failure);
      } else {
        report.failures.push_back(std::move(failure));
      }
    }
  }

 private:
  struct TFolderCheck {
    TFileIdentity identity;
    std::string problem;
  };

  // Links each move with identity to the move of the same document before it in the same folder,
  // found by sorting the moves by document: no map of millions of keys.
  void LinkEarlierMoves() {
    earlier_.assign(moves_.Size(), kNoEarlierMove);
    std::vector<std::uint32_t> order;
    for (std::size_t i = 0; i < moves_.Size(); ++i)
      if (moves_.At(i).identity) order.push_back(static_cast<std::uint32_t>(i));
    const auto key = [this](std::uint32_t i) {
      const TJournalMove move = moves_.At(i);
      return std::tuple(move.folder, move.identity->device, move.identity->inode);
    };
    std::stable_sort(order.begin(), order.end(), [&key](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    for (std::size_t k = 1; k < order.size(); ++k)
      if (key(order[k]) == key(order[k - 1])) earlier_[order[k]] = order[k - 1];
  }

  // Opens the move's folder unless it is the one open: it must still be the folder checked.
  bool Folder(std::uint32_t folder, std::string& reason) {
    const TFolderCheck& check = checked_[folder];
    if (!check.problem.empty()) {
      reason = check.problem;
      return false;
    }
    const std::string& path = moves_.Folders()[folder];
    if (!open_ || openFolder_ != folder) {
      open_ = std::make_unique<TRealFolder>(path);
      openFolder_ = folder;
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
  bool Back(std::size_t i, const TJournalMove& move, const std::optional<TNameStatus>& under,
            const std::optional<TNameStatus>& old) const {
    if (!move.identity) return old && !(under && !under->folder);  // no identity: the names alone tell
    std::size_t looked = 0;
    for (std::uint32_t j = static_cast<std::uint32_t>(i); j != kNoEarlierMove && looked < kMaxEarlierMovesLooked;
         j = earlier_[j], ++looked) {
      const auto earlier = open_->Look(std::string(moves_.At(j).from));
      if (earlier && SameFile(earlier->identity, *move.identity)) return true;
    }
    return false;
  }

  TOutcome Undo(std::size_t i, const TJournalMove& move, std::string& reason) {
    const std::string from(move.from), to(move.to);
    const auto under = open_->Look(to);
    const auto old = open_->Look(from);
    // The document is the file recorded; a journal without identities takes any file but a folder.
    const bool documentUnderNew =
        under && !under->folder && (!move.identity || SameFile(under->identity, *move.identity)) && from != to;
    if (documentUnderNew) {
      if (old && SameFile(old->identity, under->identity)) {
        // Under both names: a move cut short between its link and its unlink. The old name stays.
        const std::error_code error = RemoveFileAt(open_->Handle(), to);
        if (!error) return TOutcome::Restored;
        reason = error.message();
        return TOutcome::Failed;
      }
      if (old) {
        reason = kNameTakenReason;
        return TOutcome::Failed;
      }
      const std::error_code error = MoveFileNoReplaceAt(open_->Handle(), to, from);
      if (!error) return TOutcome::Restored;
      reason = MoveFailureReason(error);
      return TOutcome::Failed;
    }
    if (Back(i, move, under, old)) return TOutcome::AlreadyBack;
    reason = under ? kNotTheDocumentReason : kDocumentGoneReason;
    return TOutcome::Failed;
  }

  const TJournalMoves& moves_;
  std::vector<TFolderCheck> checked_;
  std::vector<std::uint32_t> earlier_;  // the move of the same document before each, or none
  std::unique_ptr<TRealFolder> open_;
  std::uint32_t openFolder_ = 0;
};

// Renames every part "....undone.jsonl", the first one last: a journal whose first part bears the
// mark is undone as a whole. "" or why it could not.
std::string MarkUndone(const std::vector<TJournalPart>& parts) {
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    const std::string undone = UndoneJournalPath(part->path);
    const std::error_code error = undone == part->path ? std::error_code() : MoveFileNoReplace(part->path, undone);
    if (error) return "cannot mark the journal " + part->path + " undone: " + MoveFailureReason(error);
  }
  return "";
}

}  // namespace

TUndoReport UndoJournal(const std::string& path, const TUndoFailureSink& onFailure) {
  TUndoReport report;
  const TJournalLock lock(JournalOf(path).path);
  if (!lock.Locked()) {
    report.unreadable = lock.Problem();
    return report;
  }
  // Found again under the lock: an undo that held it before may have marked the journal meanwhile.
  const TJournalFile journal = JournalOf(path);
  if (!lock.Holds(journal.path)) {
    report.unreadable = path + ": " + kBeingUndoneReason;
    return report;
  }
  TJournalContents contents;
  if (!ReadJournal(journal, contents, report.unreadable)) return report;
  report.nothingReadable = contents.NothingReadable();
  report.damaged = std::move(contents.damaged);
  report.parts = std::move(contents.parts);
  report.missing = std::move(contents.missing);
  TUndoRun(contents.moves).Run(report, onFailure);
  if (report.failed > 0 || report.nothingReadable || !report.missing.empty()) {
    WriteUndoState(journal.path, {report.back, report.entries});
    return report;
  }
  report.markError = MarkUndone(report.parts);
  report.markedUndone = report.markError.empty();
  if (report.markedUndone) RemoveUndoState(journal.path);
  return report;
}

TJournalStatus JournalStatus(const TJournalFile& journal) {
  TJournalStatus status;
  std::vector<std::string> parts;
  for (const TJournalPart& part : journal.parts) parts.push_back(part.path);
  if (const auto end = ReadJournalEnd(parts)) status.entries = end->moves;
  const auto state = journal.undone ? std::nullopt : ReadUndoState(journal.path);
  if (!status.entries && state) status.entries = state->entries;
  if (!status.entries) {
    TJournalContents contents;
    std::string error;
    if (ReadJournal(journal, contents, error)) status.entries = contents.moves.Size();
  }
  if (journal.undone) {
    status.progress = TUndoProgress::Undone;
  } else if (BeingUndone(journal.path)) {
    status.progress = TUndoProgress::BeingUndone;
  } else if (state && state->back > 0) {
    status.progress = TUndoProgress::PartlyUndone;
    status.back = state->back;
  }
  return status;
}

std::string UndoFailureMessage(const TUndoFailure& failure) {
  return kUndoFailureText + failure.from + "\n\n" + failure.reason;
}

}  // namespace quorvane
