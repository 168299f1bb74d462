#pragma once
// The lines of a rename journal, each one JSON object.
//
// The first line names the file as ours: {"format": "quorvane-rename-journal", "version": 3}, with
// "part": k after the version in the k-th file of a journal written in several (k from 2). Each
// move then has the line {"folder": F, "from": old name, "to": new name, "device": D, "inode": I},
// F being the real path of the folder at rename time (absolute, no link, no "." or "..") and D and I
// the identity of the document as it was when it moved; a move that failed is followed by the same
// line with "moved": false. D and I are followed by "born": B, the document's birth time in
// nanoseconds, where the file system keeps one. The last line of a finished rename, in its last part,
// is {"end": true, "moves": N, "parts": K}: the moves made and the files written. Journals of the
// second version are the same in one file without that line; journals of the first version have no
// first line and one line {"from": old full path, "to": new full path} per move, without identity.
//
// Paths are bytes and need not be UTF-8: their JSON strings are written by platform/json_text.h,
// every byte that is not part of valid UTF-8 as the escape \udcXX.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "journal/journal_limits.h"
#include "platform/file_identity.h"

namespace quorvane {

inline constexpr std::string_view kJournalFormat = "quorvane-rename-journal";
// The version this program writes; the versions before it are read too.
inline constexpr int kJournalVersion = 3;
inline constexpr int kFirstJournalVersion = 1;
// The first version that may be written in several parts and closes with an end line.
inline constexpr int kPartedJournalVersion = 3;

struct TJournalEntry {
  std::string folder;  // absolute, without a trailing separator except for the root "/"
  std::string from;    // the old name in the folder
  std::string to;      // the new name in the folder
  // The document's identity when it moved; none in journals of the first version, nor when the
  // document could not be looked at (its move then failed).
  std::optional<TFileIdentity> identity;
  bool moved = true;  // false on the line written after a move that failed
  bool operator==(const TJournalEntry&) const = default;
};

struct TJournalHeader {
  int version = kJournalVersion;
  std::size_t part = 1;  // which file of the journal, counted from 1
};

// The first line of every part of a journal, ending with '\n'.
std::string JournalHeaderLine(std::size_t part = 1);
// What the line says when it is the first line of a part of one of our journals, else nullopt.
std::optional<TJournalHeader> ParseJournalHeader(std::string_view line);

struct TJournalEnd {
  std::uint64_t moves = 0;  // the moves made: announced and not failed
  std::uint64_t parts = 1;  // the files the journal was written in
  bool operator==(const TJournalEnd&) const = default;
};

// The line that closes the journal of a finished rename, ending with '\n'.
std::string JournalEndLine(const TJournalEnd& end);
// What the line says when it is an end line, else nullopt.
std::optional<TJournalEnd> ParseJournalEnd(std::string_view line);

// How far the last undo of a journal that is not wholly undone came: `back` of its `entries` moves
// have their document under the old name. Kept beside the journal, so that listing the journals
// needs no look at their documents.
struct TUndoState {
  std::uint64_t back = 0;
  std::uint64_t entries = 0;
  bool operator==(const TUndoState&) const = default;
};
std::string UndoStateLine(const TUndoState& state);
std::optional<TUndoState> ParseUndoState(std::string_view line);

// The line for the entry, ending with '\n'.
std::string JournalLine(const TJournalEntry& entry);

// Reads one line (without its line end) of a journal of `version`. False with `damage` saying what is
// wrong when the line is not exactly what a journal of that version holds: not a JSON object of the
// known members, a folder that is not absolute or holds a "." or ".." component, a name that is not
// one name of that folder, a zero byte; in the first version, two paths in different folders.
bool ParseJournalLine(std::string_view line, int version, TJournalEntry& entry, std::string& damage);

}  // namespace quorvane
