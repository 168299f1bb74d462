#pragma once
// The lines of a rename journal, each one JSON object.
//
// The first line names the file as ours: {"format": "quorvane-rename-journal", "version": 2}. Each
// move then has the line {"folder": F, "from": old name, "to": new name, "device": D, "inode": I},
// F being the real path of the folder at rename time (absolute, no link, no "." or "..") and D and I
// the identity of the document as it was when it moved; a move that failed is followed by the same
// line with "moved": false. D and I are followed by "born": B, the document's birth time in
// nanoseconds, where the file system keeps one. Journals of the first version have no first line and one line
// {"from": old full path, "to": new full path} per move, without identity.
//
// Paths are bytes and need not be UTF-8: their JSON strings are written by platform/json_text.h,
// every byte that is not part of valid UTF-8 as the escape \udcXX.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace quorvane {

inline constexpr std::string_view kJournalFormat = "quorvane-rename-journal";
// The version this program writes; the first version is read too.
inline constexpr int kJournalVersion = 2;
inline constexpr int kFirstJournalVersion = 1;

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

// Lines longer than this are not ours: a long folder and two names, every byte escaped.
inline constexpr std::size_t kMaxJournalLineBytes = 64 * 1024;

// The first line of every journal, ending with '\n'.
std::string JournalHeaderLine();
// The version the line names when it is the first line of one of our journals, else nullopt.
std::optional<int> ParseJournalHeader(std::string_view line);

// The line for the entry, ending with '\n'.
std::string JournalLine(const TJournalEntry& entry);

// Reads one line (without its line end) of a journal of `version`. False with `damage` saying what is
// wrong when the line is not exactly what a journal of that version holds: not a JSON object of the
// known members, a folder that is not absolute or holds a "." or ".." component, a name that is not
// one name of that folder, a zero byte; in the first version, two paths in different folders.
bool ParseJournalLine(std::string_view line, int version, TJournalEntry& entry, std::string& damage);

}  // namespace quorvane
