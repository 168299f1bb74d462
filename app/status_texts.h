#pragma once
// What the status line under the file list says after each command, and while a long one runs.
#include <QString>
#include <cstddef>

#include "naming/rename_commands.h"

namespace quorvane {

// "Added 12 documents; passed over 3 (2 not documents, 1 without summary properties)".
QString AddedText(const TAddReport& report);
// "Named 12 documents", or "Named 11 of 12 documents" when some rows could no longer be read.
QString NamedText(std::size_t named, std::size_t rows);
// "Renamed 11 of 12 documents; 1 failed", "Renamed 12 documents", or a hint when no row had a new
// name to apply.
QString RenamedText(std::size_t renamed, std::size_t failed);
// "Restored 11 names", with "; 1 failed" when some could not be restored.
QString RestoredText(std::size_t restored, std::size_t failed = 0);
// "Removed 2 documents from the list".
QString RemovedText(std::size_t removed);
// "Reading 1,200 of 20,000…".
QString ProgressText(const QString& verb, std::size_t done, std::size_t total);

}  // namespace quorvane
