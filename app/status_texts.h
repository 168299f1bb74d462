#pragma once
// What the status line under the file list says after each command, and while a long one runs.
#include <QString>
#include <cstddef>
#include <vector>

#include "naming/rename_commands.h"

namespace quorvane {

// "Added 12 documents; passed over 3 (2 not documents, 1 without summary properties); 1 already in
// the list; 2 could not be read".
QString AddedText(const TAddReport& report);
// "Named 12 documents", or "Named 11 of 12 documents" when some rows could no longer be read, then
// how many keep their names, could not be read, and have a new name that is taken.
QString NamedText(const TGenerateReport& report, std::size_t rows, std::size_t taken);
// "Renamed 11 of 12 documents; 1 failed", "Renamed 12 documents", "...; stopped" when the user
// stopped it, or a hint when no row had a new name to apply: to generate them first when some row
// has none (`unnamedRows`), else that the documents have their new names.
QString RenamedText(const TRenameReport& report, bool unnamedRows);
// "Restored 11 names", with "; 1 failed" when some could not be restored.
QString RestoredText(std::size_t restored, std::size_t failed = 0);
// "Removed 2 documents from the list".
QString RemovedText(std::size_t removed);
// The paths an Add passed over or could not read, grouped by reason, each group under its own
// heading: at most kMostListedPaths of them, then "and N more". Empty when there are none.
inline constexpr std::size_t kMostListedPaths = 200;
QString PassedOverDetails(const TAddReport& report);
// The documents a command could not read, with their reasons, in the same form.
QString UnreadableDetails(const std::vector<TUnreadable>& unreadable);
// The text of the one box after a command that could not read some documents: each path and its
// reason, at most kMostBoxedPaths of them, then "and N more".
inline constexpr std::size_t kMostBoxedPaths = 20;
QString UnreadableBoxText(const std::vector<TUnreadable>& unreadable);

// "Reading 1,200 of 20,000…".
QString ProgressText(const QString& verb, std::size_t done, std::size_t total);

}  // namespace quorvane
