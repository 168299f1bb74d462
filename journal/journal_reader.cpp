#include "journal/journal_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

#include "journal/move_journal.h"
#include "platform/read_only_file.h"

namespace quorvane {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Why a journal file may not be read, "" when it may: only the user's own regular file that no one
// else can write is trusted to say which files to move.
std::string TrustProblem(TFileTrust trust) {
  switch (trust) {
    case TFileTrust::NotRegular:
      return "not a regular file";
    case TFileTrust::NotOwn:
      return "not the user's own file";
    case TFileTrust::OthersMayWrite:
      return "others may write it";
    case TFileTrust::Trusted:
      break;
  }
  return "";
}

// The line starting at `start`, without its line end (LF or CR LF); `end` is where the LF is, npos
// when the line is cut off.
std::string_view LineAt(std::string_view bytes, std::size_t start, std::size_t& end) {
  end = bytes.find('\n', start);
  std::string_view line = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The version of the journal whose first line this is: the header's, or the first version's when
// the line is an entry of it. nullopt for anything else.
std::optional<int> JournalVersion(std::string_view firstLine) {
  if (const auto version = ParseJournalHeader(firstLine)) return version;
  TJournalEntry entry;
  std::string damage;
  if (ParseJournalLine(firstLine, kFirstJournalVersion, entry, damage)) return kFirstJournalVersion;
  return std::nullopt;
}

// Reads the whole file, refusing it as soon as its first line shows it is not a journal, so that a
// large or endless file that is none is never read to its end.
bool ReadTrustedFile(const std::string& path, std::string& bytes, std::string& error) {
  TReadOnlyFile file;
  if (const std::error_code opened = file.OpenOwn(path)) {
    error =
        path + ": " +
        (opened == std::errc::too_many_symbolic_link_levels ? std::string("a link, not a journal") : opened.message());
    return false;
  }
  if (const std::string problem = TrustProblem(file.Trust()); !problem.empty()) {
    error = path + ": " + problem;
    return false;
  }
  // A regular file says its size: one past the bound is refused before a byte is held, and one
  // within it is read into room made once, so memory stays near the file's size.
  if (file.Size() > kMaxJournalBytes) {
    error = path + ": too large for a journal";
    return false;
  }
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(file.Size()) + kReadChunk);
  bool firstLineChecked = false;
  while (true) {
    const std::size_t before = bytes.size();
    bytes.resize(before + kReadChunk);
    TReadPart part{reinterpret_cast<std::uint8_t*>(bytes.data()) + before, kReadChunk};
    std::error_code readError;
    const std::size_t got = file.ReadAt(before, std::span(&part, 1), readError);
    bytes.resize(before + got);
    if (readError == std::errc::interrupted) continue;
    if (readError) {
      error = path + ": cannot be read: " + readError.message();
      return false;
    }
    if (bytes.size() > kMaxJournalBytes) {
      error = path + ": too large for a journal";
      return false;
    }
    const bool atEnd = got == 0;
    if (!firstLineChecked && (atEnd || bytes.find('\n') != std::string::npos || bytes.size() > kMaxJournalLineBytes)) {
      std::size_t end = 0;
      if (!JournalVersion(LineAt(bytes, 0, end)) || end == std::string::npos) {
        error = path + ": " + kNotAJournalReason;
        return false;
      }
      firstLineChecked = true;
    }
    if (atEnd) return true;
  }
}

// A "moved": false line takes back the latest announcement of its move, which is among the last
// two batches': looking no further back keeps reading a journal linear, whatever its lines say.
bool TakeBackMove(std::vector<TJournalEntry>& moves, const TJournalEntry& failed) {
  const std::size_t searched = std::min(moves.size(), 2 * kMaxMovesPerCommit);
  for (std::size_t back = 1; back <= searched; ++back) {
    const TJournalEntry& move = moves[moves.size() - back];
    if (move.folder == failed.folder && move.from == failed.from && move.to == failed.to) {
      moves.erase(moves.end() - static_cast<std::ptrdiff_t>(back));
      return true;
    }
  }
  return false;
}

}  // namespace

bool ReadJournal(const std::string& path, TJournalContents& contents, std::string& error) {
  std::string bytes;
  if (!ReadTrustedFile(path, bytes, error)) return false;
  contents = {};
  std::size_t end = 0;
  const std::string_view all = bytes;
  const std::string_view first = LineAt(all, 0, end);
  contents.version = *JournalVersion(first);
  if (contents.version > kJournalVersion) {
    error = path + ": a journal of a newer version (" + std::to_string(contents.version) + ")";
    return false;
  }
  // A journal of the first version has no first line of its own: its first line is a move.
  std::size_t start = contents.version == kFirstJournalVersion ? 0 : end + 1;
  std::size_t lineNumber = contents.version == kFirstJournalVersion ? 0 : 1;
  while (start < all.size()) {
    ++lineNumber;
    const std::string_view line = LineAt(all, start, end);
    if (end == std::string_view::npos) {
      // The line being written when the process stopped; its move was never made.
      contents.damaged.push_back({lineNumber, "the line is cut off"});
      break;
    }
    TJournalEntry entry;
    std::string damage;
    if (!ParseJournalLine(line, contents.version, entry, damage)) {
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
