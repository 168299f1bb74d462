#pragma once
// The commands behind the window's buttons, free of any toolkit: adding documents to the rename
// list, generating the new names and renaming the documents on disk.
#include <functional>
#include <string>
#include <vector>

#include "journal/move_journal.h"
#include "naming/name_sources.h"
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

// A document that could not be read (its storage error), or a folder that could not be listed.
struct TUnreadable {
  std::string path;
  std::string reason;
};

struct TPassedOver {
  std::string path;
  TDocumentVerdict verdict;
};
// What adding did: how many rows were appended, which paths were passed over and why, which were in
// the list already and which could not be read.
struct TAddReport {
  std::size_t added = 0;
  std::vector<TPassedOver> passedOver;
  std::vector<std::string> alreadyInList;
  std::vector<TUnreadable> unreadable;
};

// Appends a row for each path that qualifies and is not in the list yet (the same absolute path),
// in the given order, with an empty New Filename. Other paths are passed over without a message and
// listed in the report; a document that raises a storage error is listed with its reason and the
// command goes on. A path given again is read once. The documents are read on up to `workers`
// threads (the reader must then be safe to call from several at once), the rows appended on the
// calling thread; any other exception of the reader ends the command at its path. `progress` hears,
// as each path is taken, how many are through.
TAddReport AddDocuments(TRenameRows& rows, const std::vector<std::string>& paths, const TDocumentReader& reader,
                        const TProgressHandler& progress = {}, unsigned workers = 1);

// What generating did: how many rows got a built name, how many kept their document's name (no
// chosen field had a value, with KeepUnnamed), which documents could not be read, and for each row
// (by its index) which fields gave its name and which values were passed over; empty for a row
// whose document was not read or does not qualify.
struct TGenerateReport {
  std::size_t named = 0;
  std::size_t kept = 0;
  std::vector<TUnreadable> unreadable;
  std::vector<TNameSources> sources;
};

// Gives every row whose document still qualifies the built name plus the document's extension,
// first row to last; other rows keep their New Filename, and so does a row whose document raises a
// storage error (listed in the report; the command goes on). A row's own New Filename and its own
// document are not taken for it, so a second pass gives the same names. With KeepUnnamed, a row to
// which no chosen field gives a value gets its Original Filename. Raises ENameTooLong, which ends
// the pass. `progress` hears, before each row, how many are through. The documents are read on up
// to `workers` threads (the reader must then be safe to call from several at once); the names are
// made on the calling thread, first row to last. Any other exception of the reader ends the pass at
// its row, the rows before it named.
TGenerateReport GenerateNewNames(TRenameRows& rows, const TNamingSettings& settings, const TDocumentReader& reader,
                                 const TFileExistsTest& fileExists, const TProgressHandler& progress = {},
                                 unsigned workers = 1);

// Why each row's New Filename is taken, "" where it is not (nor for a row without one, or one that
// keeps its name): "a file of that name already exists" when something other than the row's own
// document has the name (but not the document of an earlier row whose own move is free, as that
// row leaves the name first), "another row has this new name" when another row of the same folder
// plans it.
std::vector<std::string> TakenNewFilenames(const TRenameRows& rows, const TFileExistsTest& fileExists);

// A document that could not be renamed: its old and new full paths, and why, in words for the user
// ("a file of that name already exists", "the document is no longer there", "the new name is not
// valid: ..." or the system's message).
struct TRenameFailure {
  std::string oldPath;
  std::string newPath;
  std::string reason;
};
// What the rename does after a failure: go on (Skip), go on without asking again (SkipAll), or
// make no further move (Stop).
enum class TFailureAnswer { Skip, SkipAll, Stop };
using TRenameFailureHandler = std::function<TFailureAnswer(const TRenameFailure& failure)>;

// One document that a rename moved: its folder (the row's Path) and its names before and after.
struct TMovedDocument {
  std::string path;
  std::string from;
  std::string to;
};

// What renaming did: the documents it moved, how many it reported as failed, and whether the user
// stopped it. When the journal could not be written, `journalError` says why and the command
// stopped before the moves the journal could not keep.
struct TRenameReport {
  std::size_t renamed = 0;
  std::size_t failed = 0;
  bool stopped = false;
  std::vector<TMovedDocument> moved;
  std::string journalError;
};

// Renames every row's document (Path + Original Filename) to Path + New Filename, first row to last,
// never replacing an existing file and never leaving the document's folder. Rows with an empty New
// Filename or one equal to their Original Filename are passed over silently; each failed move is
// handed to `onFailure` (until it answers SkipAll; an empty handler hears none), which decides
// whether the command goes on. A row
// whose document moved gets its new name as Original Filename, so a second run has nothing to do
// for it. With a journal, the rows go in batches (at most 256 moves, or the rows
// looked at within 50 ms): the moves of a batch are recorded and committed to the disk before the
// first of them is made (the next batch's commit runs while a batch's documents move), a failed one
// is recorded after its batch, and the journal is finished after the last; a record that cannot be
// written or committed ends the command before the moves it could not keep.
// `progress` hears, before each row is renamed, how many are through.
TRenameReport RenameAll(TRenameRows& rows, const TRenameFailureHandler& onFailure, TMoveJournal* journal = nullptr,
                        const TProgressHandler& progress = {});

// Gives the rows of the moved documents that are back under their old names (an undo took them
// back) their old Original Filename again.
void RestoreOriginalFilenames(TRenameRows& rows, const std::vector<TMovedDocument>& moved,
                              const TFileExistsTest& fileExists);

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
