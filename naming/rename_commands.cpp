#include "naming/rename_commands.h"

#include <algorithm>
#include <chrono>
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

}  // namespace

TRenameReport RenameAll(const TRenameRows& rows, const TRenameFailureHandler& onFailure, TMoveJournal* journal,
                        const TProgressHandler& progress) {
  TRenameReport report;
  const auto fail = [&](const std::string& oldPath, const std::string& newPath, const std::string& reason) {
    ++report.failed;
    onFailure({oldPath, newPath, reason});
  };
  const std::size_t count = rows.Count();
  std::vector<TBatchRow> batch;
  for (std::size_t next = 0; next < count && report.journalError.empty();) {
    // The next batch: every move of it is announced before the first one is made.
    batch.clear();
    std::size_t moves = 0;
    const auto started = std::chrono::steady_clock::now();
    for (; next < count && moves < kMaxMovesPerCommit; ++next) {
      if (moves > 0 && std::chrono::steady_clock::now() - started >= kMaxBatchTime) break;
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
      if (item.move && journal && !journal->BeforeMove(item.oldPath, item.newPath)) {
        report.journalError = journal->Error();
        break;
      }
      moves += item.move;
      batch.push_back(std::move(item));
    }
    // Without the lines on the disk none of the batch's moves may be made.
    if (report.journalError.empty() && moves > 0 && journal && !journal->Commit()) report.journalError = journal->Error();
    if (!report.journalError.empty()) break;
    for (const TBatchRow& item : batch) {
      ReportProgress(progress, item.row, count);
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
      // Without this line undo would take the document for one whose old name was taken later.
      if (journal && !journal->MoveFailed(item.oldPath, item.newPath)) report.journalError = journal->Error();
      fail(item.oldPath, item.newPath, MoveFailureReason(error));
      if (!report.journalError.empty()) break;
    }
  }
  if (journal && !journal->Finish(report.renamed > 0) && report.journalError.empty())
    report.journalError = journal->Error();
  return report;
}

std::string RenameFailureMessage(const TRenameFailure& failure) {
  return kRenameFailureText + failure.oldPath + "\n\n" + failure.reason;
}

}  // namespace quorvane
