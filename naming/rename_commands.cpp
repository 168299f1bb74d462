#include "naming/rename_commands.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>

#include "journal/move_failure.h"
#include "naming/planned_names_index.h"
#include "platform/file_move.h"
#include "platform/file_paths.h"

namespace quorvane {

TAddReport AddDocuments(TRenameRows& rows, const std::vector<std::string>& paths, const TDocumentReader& reader,
                        const TProgressHandler& progress) {
  TAddReport report;
  TSummaryInformation info;
  for (const std::string& path : paths) {
    ReportProgress(progress, report.added + report.passedOver.size(), paths.size());
    const TDocumentVerdict verdict = reader(path, info);
    if (verdict != TDocumentVerdict::Qualifies) {
      report.passedOver.push_back({path, verdict});
      continue;
    }
    // A new row waits for "Generate New Filenames" to get its name: renaming it earlier does nothing.
    rows.Append(ExtractFilePath(path), ExtractFileName(path), "");
    ++report.added;
  }
  return report;
}

std::size_t GenerateNewNames(TRenameRows& rows, const TNamingSettings& settings, const TDocumentReader& reader,
                             const TFileExistsTest& fileExists, const TProgressHandler& progress) {
  std::size_t named = 0;
  TPlannedNamesIndex planned(rows, fileExists);
  TSummaryInformation info;
  const std::size_t count = rows.Count();
  for (std::size_t row = 0; row < count; ++row) {
    ReportProgress(progress, row, count);
    const std::string folder = rows.Path(row);
    const std::string source = folder + rows.OriginalFilename(row);
    if (reader(source, info) != TDocumentVerdict::Qualifies) continue;
    const std::string newFilename = BuildNewName(source, settings, info, planned) + ExtractFileExt(source);
    planned.Replace(folder, rows.NewFilename(row), newFilename);
    rows.SetNewFilename(row, newFilename);
    ++named;
  }
  return named;
}

std::string NewFilenameProblem(const std::string& newFilename) {
  if (newFilename.empty()) return "it is empty";
  if (newFilename == "." || newFilename == "..") return "it names a folder";
  if (newFilename.size() > kMaxFileNameBytes) return "it is longer than 255 bytes";
  if (std::any_of(newFilename.begin(), newFilename.end(), IsPathSeparator)) return "it holds a path separator";
  if (std::any_of(newFilename.begin(), newFilename.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
    return "it holds a control character";
  return "";
}

bool IsValidNewFilename(const std::string& newFilename) { return NewFilenameProblem(newFilename).empty(); }

namespace {

// A batch's lines reach the disk with one sync before its moves: at most kMaxMovesPerCommit moves,
// and no more than the rows that could be looked at within this time, so a slow disk still makes
// progress visible and a kill leaves little announced but not done.
constexpr std::chrono::milliseconds kMaxBatchTime{50};

// One row of a batch: a move to make, or a new name that is not valid (problem), or nothing to do.
struct TBatchRow {
  std::size_t row = 0;
  std::string oldPath, newPath, problem;
  bool move = false;
};

struct TBatch {
  std::vector<TBatchRow> rows;
  std::size_t moves = 0;
};

// The rows from `next` on that make the next batch, each move announced to the journal. False when
// the journal could not take an announcement; the batch then holds the rows before it.
bool NextBatch(const TRenameRows& rows, std::size_t& next, TMoveJournal* journal, TBatch& batch) {
  batch = {};
  const auto started = std::chrono::steady_clock::now();
  for (; next < rows.Count() && batch.moves < kMaxMovesPerCommit; ++next) {
    if (batch.moves > 0 && std::chrono::steady_clock::now() - started >= kMaxBatchTime) break;
    TBatchRow item;
    item.row = next;
    const std::string newFilename = rows.NewFilename(next);
    if (!newFilename.empty()) {
      const std::string folder = rows.Path(next);
      item.oldPath = folder + rows.OriginalFilename(next);
      item.newPath = folder + newFilename;
      item.problem = NewFilenameProblem(newFilename);
      item.move = item.problem.empty();
    }
    if (item.move && journal && !journal->BeforeMove(item.oldPath, item.newPath)) return false;
    batch.moves += item.move;
    batch.rows.push_back(std::move(item));
  }
  return true;
}

}  // namespace

TRenameReport RenameAll(const TRenameRows& rows, const TRenameFailureHandler& onFailure, TMoveJournal* journal,
                        const TProgressHandler& progress) {
  TRenameReport report;
  const auto fail = [&](const std::string& oldPath, const std::string& newPath, const std::string& reason) {
    ++report.failed;
    onFailure({oldPath, newPath, reason});
  };
  const auto journalFailed = [&] {
    report.journalError = journal->Error();
    return false;
  };
  std::size_t next = 0;
  TBatch current, following;
  // Without its lines on the disk none of a batch's moves may be made.
  bool kept = NextBatch(rows, next, journal, current) || journalFailed();
  kept = kept && (current.moves == 0 || !journal || journal->Commit() || journalFailed());
  while (kept && !current.rows.empty()) {
    // The next batch's lines go to the disk while this batch's documents move.
    kept = NextBatch(rows, next, journal, following) || journalFailed();
    std::future<bool> committed;
    if (kept && following.moves > 0 && journal)
      committed = std::async(std::launch::async, [journal] { return journal->Commit(); });
    std::vector<const TBatchRow*> failedMoves;
    for (const TBatchRow& item : current.rows) {
      ReportProgress(progress, item.row, rows.Count());
      if (!item.problem.empty()) {
        fail(item.oldPath, item.newPath, "the new name is not valid: " + item.problem);
        continue;
      }
      if (!item.move) continue;
      const std::error_code error = MoveFileNoReplace(item.oldPath, item.newPath);
      if (!error) {
        ++report.renamed;
        continue;
      }
      failedMoves.push_back(&item);
      fail(item.oldPath, item.newPath, MoveFailureReason(error));
    }
    if (committed.valid() && !committed.get()) kept = journalFailed();
    // Without these lines undo would take a document for one whose old name was taken later.
    for (const TBatchRow* item : failedMoves) {
      if (journal && report.journalError.empty() && !journal->MoveFailed(item->oldPath, item->newPath))
        kept = journalFailed();
    }
    current = std::move(following);
  }
  if (journal && !journal->Finish(report.renamed > 0) && report.journalError.empty())
    report.journalError = journal->Error();
  return report;
}

std::string RenameFailureMessage(const TRenameFailure& failure) {
  return kRenameFailureText + failure.oldPath + "\n\n" + failure.reason;
}

}  // namespace quorvane
