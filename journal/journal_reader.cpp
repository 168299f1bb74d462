#include "journal/journal_reader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace quorvane {
namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) {
    error = code ? path + ": " + code.message() : path + ": not a journal file";
    return false;
  }
  const auto size = std::filesystem::file_size(path, code);
  if (code || size > kMaxJournalBytes) {
    error = path + (code ? ": " + code.message() : ": too large for a journal");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof()) {
    error = path + ": cannot be read";
    return false;
  }
  return true;
}

// A "moved": false line comes right after the line of its own move, which it takes back: matching
// only the last move keeps reading a journal linear, whatever its lines say.
bool TakeBackMove(std::vector<TJournalEntry>& moves, const TJournalEntry& failed) {
  if (moves.empty() || moves.back().from != failed.from || moves.back().to != failed.to) return false;
  moves.pop_back();
  return true;
}

}  // namespace

bool ReadJournal(const std::string& path, TJournalContents& contents, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  contents = {};
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    ++lineNumber;
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      // The line being written when the process stopped; its move was never made.
      contents.damaged.push_back({lineNumber, "the line is cut off"});
      break;
    }
    TJournalEntry entry;
    std::string damage;
    if (!ParseJournalLine(std::string_view(bytes).substr(start, end - start), entry, damage)) {
      contents.damaged.push_back({lineNumber, damage});
    } else if (entry.moved) {
      contents.moves.push_back(std::move(entry));
    } else if (!TakeBackMove(contents.moves, entry)) {
      contents.damaged.push_back({lineNumber, "a failed move that no line before announces"});
    }
    start = end + 1;
  }
  return true;
}

}  // namespace quorvane
