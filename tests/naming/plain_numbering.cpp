/*
 * Finds a free numbered name by brute force, as a yardstick for faster numbering. BuildNewName
 * wraps the rows and the disk test in a TListNumbering and hands it to the overload that makes the
 * name; each number tried then goes through IsFree and, if the disk lacks it, NameInList.
 */
#include "tests/naming/plain_numbering.h"

#include <utility>

#include "platform/file_paths.h"

namespace quorvane {

TListNumbering::TListNumbering(const TRenameRows& rows, TFileExistsTest fileExists)
    : rows_(rows), fileExists_(std::move(fileExists)) {}

std::uint64_t TListNumbering::FirstFreeNumber(const std::string& stem, const std::string& extension,
                                              std::uint64_t first) {
  // Ends: the disk and the list hold finitely many names.
  for (std::uint64_t n = first;; ++n) {
    if (IsFree(stem + std::to_string(n) + extension)) return n;
  }
}

bool TListNumbering::IsFree(const std::string& path) { return !fileExists_(path) && !NameInList(path, rows_); }

std::string BuildNewName(const std::string& source, const TNamingSettings& settings, const TSummaryInformation& info,
                         const TRenameRows& planned, const TFileExistsTest& fileExists) {
  TListNumbering numbering(planned, fileExists);
  return BuildNewName(source, settings, info, numbering);
}

bool NameInList(const std::string& candidate, const TRenameRows& rows) {
  const std::string folder = ExtractFilePath(candidate);
  const std::string name = ExtractFileName(candidate);
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    // Path must end in its separator, as the folder part of the candidate does, or no row would
    // match.
    if (rows.Path(row) == folder && rows.NewFilename(row) == name) return true;
  }
  return false;
}

}  // namespace quorvane
