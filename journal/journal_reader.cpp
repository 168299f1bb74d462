#include "journal/journal_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <span>
#include <system_error>

#include "journal/journal_folder.h"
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

// Opens a part for reading when it may be trusted; false with `error` when not.
bool OpenTrusted(const std::string& path, TReadOnlyFile& file, std::string& error) {
  if (const std::error_code opened = file.OpenOwn(path)) {
    error =
        path + ": " +
        (opened == std::errc::too_many_symbolic_link_levels ? std::string("a link, not a journal") : opened.message());
    return false;
  }
  std::string problem = TrustProblem(file.Trust());
  // A regular file says its size: one past the bound is refused before a byte is read.
  if (problem.empty() && file.Size() > kMaxJournalBytes) problem = "too large for a journal";
  if (!problem.empty()) {
    error = path + ": " + problem;
    return false;
  }
  return true;
}

// Reads one part through the part reader, a chunk at a time, so that memory holds the moves and
// never the file; stops as soon as the part is refused, so that a large file that is no journal is
// never read to its end.
bool ReadPart(const std::string& path, std::size_t part, TJournalContents& contents, std::string& error) {
  TReadOnlyFile file;
  if (!OpenTrusted(path, file, error)) return false;
  TJournalPartReader reader(contents, part);
  const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kReadChunk);
  std::uint64_t total = 0;
  std::string why;
  while (true) {
    TReadPart piece{buffer.get(), kReadChunk};
    std::error_code readError;
    const std::size_t got = file.ReadAt(total, std::span(&piece, 1), readError);
    if (readError == std::errc::interrupted) continue;
    if (readError) {
      error = path + ": cannot be read: " + readError.message();
      return false;
    }
    // The file may grow after its size was looked at.
    total += got;
    if (total > kMaxJournalBytes) why = "too large for a journal";
    const bool fed = why.empty() && (got == 0 ? reader.Finish(why)
                                              : reader.Feed({reinterpret_cast<const char*>(buffer.get()), got}, why));
    if (!fed) {
      error = path + ": " + why;
      return false;
    }
    if (got == 0) return true;
  }
}

}  // namespace

bool TJournalPartReader::Feed(std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (end == std::string_view::npos) {
      // Keeps the start of the line, up to one byte past what a line of ours may hold.
      if (!skipping_) partial_.append(piece.substr(0, kMaxJournalLineBytes + 1 - partial_.size()));
      if (partial_.size() > kMaxJournalLineBytes && !skipping_) {
        if (!headerRead_) {
          error = kNotAJournalReason;
          return false;
        }
        ++lineNumber_;
        contents_.damaged.push_back({part_, lineNumber_, "the line is too long"});
        partial_.clear();
        skipping_ = true;
      }
      continue;
    }
    if (skipping_) {
      skipping_ = false;
      continue;
    }
    bool taken = false;
    if (partial_.empty()) {
      taken = Line(piece, error);
    } else {
      partial_.append(piece);
      taken = Line(partial_, error);
      partial_.clear();
    }
    if (!taken) return false;
  }
  return true;
}

bool TJournalPartReader::Finish(std::string& error) {
  contents_.cutOff = false;
  if (!headerRead_ && !skipping_) {
    // A file of one line without its end is no journal of ours: every line of ours ends.
    error = kNotAJournalReason;
    return false;
  }
  if (!partial_.empty() || skipping_) {
    // The line being written when the process stopped; its move was never made.
    if (!skipping_) contents_.damaged.push_back({part_, ++lineNumber_, kCutOffReason});
    contents_.cutOff = !skipping_;
  }
  partial_.clear();
  return true;
}

bool TJournalPartReader::Header(std::string_view line, std::string& error) {
  headerRead_ = true;
  const auto header = ParseJournalHeader(line);
  if (!header) {
    // A journal of the first version has no first line of its own: its first line is a move.
    TJournalEntry entry;
    std::string damage;
    if (part_ != 1 || !ParseJournalLine(line, kFirstJournalVersion, entry, damage)) {
      error = kNotAJournalReason;
      return false;
    }
    contents_.version = kFirstJournalVersion;
    return Line(line, error);
  }
  if (header->part != part_ || (part_ > 1 && header->version != contents_.version)) {
    error = kNotAJournalReason;
    return false;
  }
  if (header->version > kJournalVersion) {
    error = "a journal of a newer version (" + std::to_string(header->version) + ")";
    return false;
  }
  contents_.version = header->version;
  ++lineNumber_;
  return true;
}

bool TJournalPartReader::Line(std::string_view line, std::string& error) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!headerRead_) return Header(line, error);
  ++lineNumber_;
  TJournalEntry entry;
  std::string damage;
  if (!ParseJournalLine(line, contents_.version, entry, damage)) {
    const auto end = contents_.version >= kPartedJournalVersion ? ParseJournalEnd(line) : std::nullopt;
    if (end && !contents_.end) {
      contents_.end = end;
    } else {
      contents_.damaged.push_back({part_, lineNumber_, end ? "a second end line" : damage});
    }
  } else if (contents_.end) {
    contents_.damaged.push_back({part_, lineNumber_, "a line after the end line"});
  } else if (entry.moved) {
    contents_.moves.Append(entry);
  } else if (!contents_.moves.TakeBack(entry, 2 * kMaxMovesPerCommit)) {
    // A "moved": false line takes back the latest announcement of its move, which is among the last
    // two batches': looking no further back keeps reading a journal linear, whatever its lines say.
    contents_.damaged.push_back({part_, lineNumber_, "a failed move that no line before announces"});
  }
  return true;
}

bool ReadJournal(const std::string& path, TJournalContents& contents, std::string& error) {
  return ReadJournal(JournalOf(path), contents, error);
}

bool ReadJournal(const TJournalFile& journal, TJournalContents& contents, std::string& error) {
  contents = {};
  contents.missing = journal.missing;
  for (const TJournalPart& part : journal.parts) {
    contents.parts.push_back(part);
    if (!ReadPart(part.path, part.number, contents, error)) return false;
  }
  // Parts after the last one found are missing too when the end line counts more: the first of them
  // says so.
  if (const std::size_t last = journal.parts.back().number; contents.end && contents.end->parts > last)
    contents.missing.push_back(JournalPartPath(journal.path, last + 1));
  return true;
}

std::optional<TJournalEnd> ReadJournalEnd(const std::vector<std::string>& parts) {
  if (parts.empty()) return std::nullopt;
  TReadOnlyFile file;
  std::string error;
  if (!OpenTrusted(parts.back(), file, error)) return std::nullopt;
  // The end line is short: the last bytes of the file hold it, after the last line end but one.
  std::string tail(std::min<std::uint64_t>(file.Size(), kJournalEndReserve), '\0');
  TReadPart piece{reinterpret_cast<std::uint8_t*>(tail.data()), tail.size()};
  std::error_code readError;
  std::size_t got = 0;
  do {
    got = file.ReadAt(file.Size() - tail.size(), std::span(&piece, 1), readError);
  } while (readError == std::errc::interrupted);
  if (readError || got != tail.size() || !tail.ends_with('\n')) return std::nullopt;
  tail.pop_back();
  if (tail.ends_with('\r')) tail.pop_back();
  const std::size_t start = tail.rfind('\n');
  if (start == std::string::npos) return std::nullopt;
  return ParseJournalEnd(std::string_view(tail).substr(start + 1));
}

}  // namespace quorvane
