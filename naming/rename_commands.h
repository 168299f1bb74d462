#pragma once
// The commands behind the window's buttons, free of any toolkit: adding documents to the rename
// list, generating the new names and renaming the documents on disk.
#include <functional>
#include <string>
#include <vector>

#include "naming/naming_settings.h"
#include "naming/new_name.h"
#include "naming/progress.h"
#include "naming/rename_rows.h"
#include "summary/document_verdict.h"
#include "summary/summary_information.h"

namespace quorvane {

// Reads a document's summary properties into `info`, or says why the path does not qualify (a folder,
// a missing file, no document, no summary properties). May raise EStorageError.
// The program passes ReadDocumentProperties; tests pass fakes.
using TDocumentReader = std::function<TDocumentVerdict(const std::string& path, TSummaryInformation& info)>;
// Told the old full path (folder + original name) of each document whose rename failed.
using TRenameFailureHandler = std::function<void(const std::string& oldPath)>;

struct TPassedOver {
  std::string path;
  TDocumentVerdict verdict;
};
// What adding did: how many rows were appended and which paths were passed over, and why.
struct TAddReport {
  std::size_t added = 0;
  std::vector<TPassedOver> passedOver;
};

// Appends a row for each path that qualifies, in the given order, with an empty New Filename;
// other paths are passed over without a message and listed in the report. A storage error ends the
// command at that path, rows appended before it stay. `progress` hears, before each path, how many are through.
TAddReport AddDocuments(TRenameRows& rows, const std::vector<std::string>& paths, const TDocumentReader& reader,
                        const TProgressHandler& progress = {});

// Gives every row whose document still qualifies the built name plus the document's extension,
// first row to last; other rows keep their New Filename. A storage error ends the command at that
// row, rows before it keep their new names. Returns how many rows were named. `progress` hears,
// before each row, how many are through.
std::size_t GenerateNewNames(TRenameRows& rows, const TNamingSettings& settings, const TDocumentReader& reader,
                             const TFileExistsTest& fileExists, const TProgressHandler& progress = {});

// Renames every row's document (Path + Original Filename) to Path + New Filename, first row to last,
// never replacing an existing file and never leaving the document's folder. Rows with an empty New
// Filename are passed over silently; each failed move is handed to `onFailure` and the command goes
// on. Rows are not changed. `progress` hears, before each row, how many are through.
void RenameAll(const TRenameRows& rows, const TRenameFailureHandler& onFailure, const TProgressHandler& progress = {});

// False for a New Filename that would not name a file of the document's own folder: "", "." and
// "..", names holding a path separator of this host, and names holding control characters.
bool IsValidNewFilename(const std::string& newFilename);

// The text that reports a failed rename: "Could not rename file:" followed by the old path.
std::string RenameFailureMessage(const std::string& oldPath);

}  // namespace quorvane
