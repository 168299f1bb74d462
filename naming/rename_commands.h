#pragma once
// The commands behind the window's buttons, free of any toolkit: adding documents to the rename
// list, generating the new names and renaming the documents on disk.
#include <functional>
#include <string>
#include <vector>

#include "journal/move_journal.h"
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

// A document that could not be renamed: its old and new full paths, and why, in words for the user
// ("a file of that name already exists", "the document is no longer there", "the new name is not
// valid: ..." or the system's message).
struct TRenameFailure {
  std::string oldPath;
  std::string newPath;
  std::string reason;
};
using TRenameFailureHandler = std::function<void(const TRenameFailure& failure)>;

// What renaming did: how many documents it moved and how many it reported as failed. When the
// journal could not be written, `journalError` says why and the command stopped before the moves
// the journal could not keep.
struct TRenameReport {
  std::size_t renamed = 0;
  std::size_t failed = 0;
  std::string journalError;
};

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
// on. Rows are not changed. With a journal, the rows go in batches (at most 256 moves, or the rows
// looked at within 50 ms): the moves of a batch are recorded and committed to the disk before the
// first of them is made (the next batch's commit runs while a batch's documents move), a failed one
// is recorded after its batch, and the journal is finished after the last; a record that cannot be
// written or committed ends the command before the moves it could not keep.
// `progress` hears, before each row is renamed, how many are through.
TRenameReport RenameAll(const TRenameRows& rows, const TRenameFailureHandler& onFailure,
                        TMoveJournal* journal = nullptr, const TProgressHandler& progress = {});

// Which rule a New Filename breaks, "" when none: it must name a file of the document's own folder,
// so "", "." and "..", names longer than 255 bytes, names holding a path separator of this host
// and names holding control characters are refused.
std::string NewFilenameProblem(const std::string& newFilename);
bool IsValidNewFilename(const std::string& newFilename);

// The first words of every report of a failed rename, followed by the old path without a space.
inline constexpr const char* kRenameFailureText = "Could not rename file:";
// The text that reports a failed rename: "Could not rename file:" followed by the old path, then a
// blank line and the reason.
std::string RenameFailureMessage(const TRenameFailure& failure);

}  // namespace quorvane
