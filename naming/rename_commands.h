#pragma once
// The commands behind the window's buttons, free of any toolkit: adding documents to the rename
// list, generating the new names and renaming the documents on disk.
#include <functional>
#include <string>
#include <vector>

#include "naming/naming_settings.h"
#include "naming/new_name.h"
#include "naming/rename_rows.h"
#include "summary/summary_information.h"

namespace quorvane {

// Reads a document's summary properties into `info`; false when the path does not qualify (a folder,
// a missing file, no compound file, no non-empty summary stream). May raise EStorageError.
// The program passes LoadSummaryInfo; tests pass fakes.
using TDocumentReader = std::function<bool(const std::string& path, TSummaryInformation& info)>;
// Told the old full path (folder + original name) of each document whose rename failed.
using TRenameFailureHandler = std::function<void(const std::string& oldPath)>;

// Appends a row for each path that qualifies, in the given order, with an empty New Filename;
// other paths are passed over silently. A storage error ends the command at that path, rows
// appended before it stay.
void AddDocuments(TRenameRows& rows, const std::vector<std::string>& paths, const TDocumentReader& reader);

// Gives every row whose document still qualifies the built name plus the document's extension,
// first row to last; other rows keep their New Filename. A storage error ends the command at that
// row, rows before it keep their new names.
void GenerateNewNames(TRenameRows& rows, const TNamingSettings& settings, const TDocumentReader& reader,
                      const TFileExistsTest& fileExists);

// Renames every row's document (Path + Original Filename) to Path + New Filename, first row to last,
// never replacing an existing file and never leaving the document's folder. Rows with an empty New
// Filename are passed over silently; each failed move is handed to `onFailure` and the command goes
// on. Rows are not changed.
void RenameAll(const TRenameRows& rows, const TRenameFailureHandler& onFailure);

// False for a New Filename that would not name a file of the document's own folder: "", "." and
// "..", names holding a path separator of this host, and names holding control characters.
bool IsValidNewFilename(const std::string& newFilename);

// The text that reports a failed rename: "Could not rename file:" followed by the old path.
std::string RenameFailureMessage(const std::string& oldPath);

}  // namespace quorvane
