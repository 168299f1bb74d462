#include "naming/rename_commands.h"

#include <algorithm>
#include <cerrno>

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

TRenameReport RenameAll(const TRenameRows& rows, const TRenameFailureHandler& onFailure, TMoveJournal* journal,
                        const TProgressHandler& progress) {
  TRenameReport report;
  const auto fail = [&](const std::string& oldPath, const std::string& newPath, const std::string& reason) {
    ++report.failed;
    onFailure({oldPath, newPath, reason});
  };
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    ReportProgress(progress, row, rows.Count());
    const std::string newFilename = rows.NewFilename(row);
    if (newFilename.empty()) continue;
    const std::string folder = rows.Path(row);
    const std::string oldPath = folder + rows.OriginalFilename(row);
    const std::string newPath = folder + newFilename;
    if (const std::string problem = NewFilenameProblem(newFilename); !problem.empty()) {
      fail(oldPath, newPath, "the new name is not valid: " + problem);
      continue;
    }
    if (journal && !journal->BeforeMove(oldPath, newPath)) {
      report.journalError = journal->Error();
      break;
    }
    if (MoveFileNoReplace(oldPath, newPath)) {
      ++report.renamed;
      continue;
    }
    const int error = errno;
    // Without this line undo would take the document for one whose old name was taken later.
    if (journal && !journal->MoveFailed(oldPath, newPath)) report.journalError = journal->Error();
    fail(oldPath, newPath, MoveFailureReason(error));
    if (!report.journalError.empty()) break;
  }
  if (journal && !journal->Finish(report.renamed > 0) && report.journalError.empty())
    report.journalError = journal->Error();
  return report;
}

std::string RenameFailureMessage(const TRenameFailure& failure) {
  return kRenameFailureText + failure.oldPath + "\n\n" + failure.reason;
}

}  // namespace quorvane
