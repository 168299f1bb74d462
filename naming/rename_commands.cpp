#include "naming/rename_commands.h"

#include <algorithm>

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

bool IsValidNewFilename(const std::string& newFilename) {
  if (newFilename.empty() || newFilename == "." || newFilename == "..") return false;
  return std::none_of(newFilename.begin(), newFilename.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 32 || IsPathSeparator(c); });
}

void RenameAll(const TRenameRows& rows, const TRenameFailureHandler& onFailure, const TProgressHandler& progress) {
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    ReportProgress(progress, row, rows.Count());
    const std::string newFilename = rows.NewFilename(row);
    if (newFilename.empty()) continue;
    const std::string folder = rows.Path(row);
    const std::string oldPath = folder + rows.OriginalFilename(row);
    if (!IsValidNewFilename(newFilename) || !MoveFileNoReplace(oldPath, folder + newFilename)) onFailure(oldPath);
  }
}

std::string RenameFailureMessage(const std::string& oldPath) { return "Could not rename file:" + oldPath; }

}  // namespace quorvane
