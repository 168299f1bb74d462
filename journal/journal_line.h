#pragma once
// One line of a rename journal: a JSON object {"from": old full path, "to": new full path}, and
// {"from": ..., "to": ..., "moved": false} after a move that failed.
//
// Paths are bytes and need not be UTF-8, so their JSON strings use a reversible encoding: valid
// UTF-8 stands as it is (quote, backslash and control characters escaped), and every byte that is
// not part of valid UTF-8 is written as the escape \udcXX, XX being the byte (80 to ff). These are
// lone low surrogates, which valid UTF-8 can never hold, so decoding gives back the very bytes; it
// is the convention of Python's "surrogateescape" (os.fsencode(json.loads(line)["from"]) is the path).
#include <string>
#include <string_view>

namespace quorvane {

struct TJournalEntry {
  std::string from;
  std::string to;
  bool moved = true;  // false on the line written after a move that failed
  bool operator==(const TJournalEntry&) const = default;
};

// Lines longer than this are not ours: two paths of the longest length, every byte escaped.
inline constexpr std::size_t kMaxJournalLineBytes = 64 * 1024;

// The line for the entry, ending with '\n'.
std::string JournalLine(const TJournalEntry& entry);

// Reads one line (without its '\n'). False with `damage` saying what is wrong when the line is not
// exactly what JournalLine writes: not a JSON object of the three known members, a path that is not
// absolute or holds a zero byte, or two paths in different folders (a rename never leaves its folder).
bool ParseJournalLine(std::string_view line, TJournalEntry& entry, std::string& damage);

}  // namespace quorvane
