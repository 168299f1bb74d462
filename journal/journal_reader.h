#pragma once
// Reading a journal back, damaged or not, in all the parts it was written in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_folder.h"
#include "journal/journal_limits.h"
#include "journal/journal_line.h"
#include "journal/journal_moves.h"

namespace quorvane {

// The words that refuse a file that is not one of our journals.
inline constexpr const char* kNotAJournalReason = "not a rename journal";
inline constexpr const char* kCutOffReason = "the line is cut off";

struct TDamagedLine {
  std::size_t part = 1;  // the file of the journal, counted from 1
  std::size_t line = 0;  // counted from 1
  std::string why;
};

struct TJournalContents {
  int version = kJournalVersion;
  // The files of the journal, first part first; a part that is missing among them is in `missing`.
  std::vector<TJournalPart> parts;
  std::vector<std::string> missing;
  // The moves that may have happened, in the order they were made: every entry but those that a
  // "moved": false line right after it says failed.
  TJournalMoves moves;
  // Lines that are cut off, not well formed or not ours; they are passed over, nothing is guessed.
  std::vector<TDamagedLine> damaged;
  // The end line of a rename that finished.
  std::optional<TJournalEnd> end;
  // The last part ends in a line cut off: the one being written when the rename stopped, whose
  // move was never made.
  bool cutOff = false;

  // True when lines are damaged (a line cut off at the end aside) and none of them holds a move:
  // what the journal held cannot be told, so it is never taken as undone.
  bool NothingReadable() const { return moves.Empty() && damaged.size() > (cutOff ? 1u : 0u); }
};

// Reads the bytes of one part of a journal, as they come, into `contents`. Damaged lines do not stop
// the reading; a line may end with CR LF.
class TJournalPartReader {
 public:
  // Part `part` (counted from 1) of the journal `contents` gathers.
  TJournalPartReader(TJournalContents& contents, std::size_t part) : contents_(contents), part_(part) {}
  // False, with `error` saying why, when the part is refused: its first line is not the first line
  // of that part of one of our journals ("not a rename journal"), or of a version this program does
  // not know.
  bool Feed(std::string_view bytes, std::string& error);
  // After the last bytes.
  bool Finish(std::string& error);

 private:
  bool Line(std::string_view line, std::string& error);
  bool Header(std::string_view line, std::string& error);

  TJournalContents& contents_;
  std::size_t part_;
  std::string partial_;    // the start of a line whose end has not come yet
  bool skipping_ = false;  // within a line too long to be ours, until its end
  std::size_t lineNumber_ = 0;
  bool headerRead_ = false;
};

// Reads the journal that `path` is a part of, with every part of it found beside it by its name
// (a file not named as our journals are is a journal of one part). False, with `error` saying why
// (the path of the file, a colon and the reason), when it is not read at all: a part is not a
// regular file, not the user's own or writable by others, larger than kMaxJournalBytes, cannot be
// read, or does not start as that part of one of our journals ("not a rename journal").
bool ReadJournal(const std::string& path, TJournalContents& contents, std::string& error);
// The same for a journal found already.
bool ReadJournal(const TJournalFile& journal, TJournalContents& contents, std::string& error);

// The end line of the journal whose parts these are, from the end of its last part alone; nullopt
// when it has none (the rename stopped before it finished) or it cannot be read.
std::optional<TJournalEnd> ReadJournalEnd(const std::vector<std::string>& parts);

}  // namespace quorvane
