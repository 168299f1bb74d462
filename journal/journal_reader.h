#pragma once
// Reading a journal back, damaged or not.
#include <cstddef>
#include <string>
#include <vector>

#include "journal/journal_line.h"

namespace quorvane {

// A journal larger than this is not read at all: ours hold one short line per document.
inline constexpr std::size_t kMaxJournalBytes = 256u * 1024 * 1024;

struct TDamagedLine {
  std::size_t line = 0;  // counted from 1
  std::string why;
};

struct TJournalContents {
  // The moves that may have happened, in the order they were made: every entry but those that a
  // "moved": false line right after it says failed.
  std::vector<TJournalEntry> moves;
  // Lines that are cut off, not well formed or not ours; they are passed over, nothing is guessed.
  std::vector<TDamagedLine> damaged;
};

// Reads the journal at `path`. False, with `error` saying why, when the file cannot be read as a
// whole (missing, a folder, too large); damaged lines do not stop the reading.
bool ReadJournal(const std::string& path, TJournalContents& contents, std::string& error);

}  // namespace quorvane
