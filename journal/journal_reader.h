#pragma once
// Reading a journal back, damaged or not.
#include <cstddef>
#include <string>
#include <vector>

#include "journal/journal_line.h"

namespace quorvane {

// A journal larger than this is not read at all: ours hold one short line per document.
inline constexpr std::size_t kMaxJournalBytes = 256u * 1024 * 1024;

// The words that refuse a file that is not one of our journals.
inline constexpr const char* kNotAJournalReason = "not a rename journal";

struct TDamagedLine {
  std::size_t line = 0;  // counted from 1
  std::string why;
};

struct TJournalContents {
  int version = kJournalVersion;
  // The moves that may have happened, in the order they were made: every entry but those that a
  // "moved": false line right after it says failed.
  std::vector<TJournalEntry> moves;
  // Lines that are cut off, not well formed or not ours; they are passed over, nothing is guessed.
  std::vector<TDamagedLine> damaged;
};

// Reads the journal at `path`. False, with `error` saying why (the path, a colon and the reason),
// when it is not read at all: it is missing, not a regular file, not the user's own or writable by
// others, too large, cannot be read, or does not start as one of our journals ("not a rename
// journal"). Damaged lines do not stop the reading; a line may end with CR LF.
bool ReadJournal(const std::string& path, TJournalContents& contents, std::string& error);

}  // namespace quorvane
