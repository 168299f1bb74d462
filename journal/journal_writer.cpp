#include "journal/journal_writer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "journal/journal_folder.h"
#include "journal/journal_line.h"
#include "platform/append_file.h"
#include "platform/file_identity.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

// Sequence numbers tried after the plain name before giving up.
constexpr int kMaxNameAttempts = 1000;

// The start of the rename in UTC, to the nanosecond (where the system's clock has them), so that
// journals sort by when their rename started even within one second.
std::string TimeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto day = floor<days>(now);
  const year_month_day date(day);
  const hh_mm_ss time(duration_cast<nanoseconds>(now - day));
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d.%09lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<long long>(time.subseconds().count()));
  return stamp;
}

// Makes the folder and its missing parents, readable by the user only.
bool MakeFolder(const std::string& folder, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(FileSystemPath(folder), code);
  if (code) {
    error = "cannot create the folder " + folder + ": " + code.message();
    return false;
  }
  std::filesystem::permissions(FileSystemPath(folder), std::filesystem::perms::owner_all, code);
  return true;
}

// The folder as the journal keeps it: its real path, without a trailing separator. A folder whose
// real path cannot be found (it is gone, or longer than the system resolves) keeps its absolute
// path; undo then checks that it holds no link.
std::string ResolveFolder(const std::string& folder) {
  const std::string given = folder.empty() ? "." : folder;
  std::string resolved = RealFolderPath(given);
  if (resolved.empty()) {
    std::error_code error;
    resolved = std::filesystem::absolute(FileSystemPath(given), error).lexically_normal().string();
    if (error) resolved = given;
  }
  // A root keeps its separator: "/", "C:\".
  while (resolved.size() > std::max<std::size_t>(RootLength(resolved), 1) && IsPathSeparator(resolved.back()))
    resolved.pop_back();
  return resolved;
}

}  // namespace

std::unique_ptr<TJournalWriter> TJournalWriter::Create(const std::string& folder, std::string& error,
                                                       std::size_t partBytes) {
  if (!MakeFolder(folder, error)) return nullptr;
  const std::string base = (FileSystemPath(folder) / (TimeStamp() + "-" + std::to_string(ProcessNumber()))).string();
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "-" + std::to_string(...).
    std::string path = base;
    if (attempt > 1) path.append("-").append(std::to_string(attempt));
    path.append(".jsonl");
    // A journal undone already keeps its name too: marking this one undone must find it free.
    if (NameTaken(UndoneJournalPath(path))) continue;
    auto file = std::make_unique<TAppendFile>();
    const std::error_code created = file->CreateNew(path);
    if (!created) {
      SyncFolder(folder);
      // The first line reaches the disk with the first batch's lines.
      return std::unique_ptr<TJournalWriter>(new TJournalWriter(folder, path, std::move(file), partBytes));
    }
    if (created != std::errc::file_exists) {
      error = "cannot create the journal " + path + ": " + created.message();
      return nullptr;
    }
  }
  error = "cannot create a journal in " + folder + ": every name is taken";
  return nullptr;
}

TJournalWriter::~TJournalWriter() = default;

bool TJournalWriter::Fail(const std::string& what, std::error_code error) {
  error_ = what + " " + path_ + ": " + error.message();
  return false;
}

bool TJournalWriter::WriteAll(std::string_view text) {
  if (const std::error_code error = file_->Append(text)) return Fail("cannot write the journal", error);
  written_ += text.size();
  return true;
}

bool TJournalWriter::Write(std::string_view text) {
  // Every part starts with its first line, written with its first lines of moves.
  if (written_ == 0 && !text.empty() && !WriteAll(JournalHeaderLine(part_))) return false;
  return WriteAll(text);
}

bool TJournalWriter::NextPart() {
  if (const std::error_code error = file_->Sync()) return Fail("cannot sync the journal", error);
  if (const std::error_code error = file_->Close()) return Fail("cannot close the journal", error);
  const std::string path = JournalPartPath(path_, part_ + 1);
  if (NameTaken(UndoneJournalPath(path)))
    return Fail("cannot create the next part of the journal", std::make_error_code(std::errc::file_exists));
  if (const std::error_code error = file_->CreateNew(path))
    return Fail("cannot create the next part of the journal", error);
  ++part_;
  written_ = 0;
  SyncFolder(folder_);
  return true;
}

bool TJournalWriter::WriteLines(std::string_view lines) {
  while (!lines.empty()) {
    // As many whole lines as the part holds, keeping room for its first line and the end line.
    const std::size_t used = written_ == 0 ? JournalHeaderLine(part_).size() : written_;
    const std::size_t room = partBytes_ > used + kJournalEndReserve ? partBytes_ - used - kJournalEndReserve : 0;
    std::size_t fits = lines.size();
    if (fits > room) {
      const std::size_t lastEnd = lines.substr(0, room).rfind('\n');
      fits = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    }
    if (fits == 0) {
      if (written_ == 0)
        return Fail("cannot write a line longer than a part of the journal",
                    std::make_error_code(std::errc::file_too_large));
      if (!NextPart()) return false;
      continue;
    }
    if (!Write(lines.substr(0, fits))) return false;
    lines.remove_prefix(fits);
  }
  return true;
}

const std::string& TJournalWriter::RealFolder(const std::string& folder) {
  auto found = realFolders_.find(folder);
  if (found == realFolders_.end()) found = realFolders_.emplace(folder, ResolveFolder(folder)).first;
  return found->second;
}

std::string TJournalWriter::Line(const std::string& from, const std::string& to, bool moved, bool identify) {
  TJournalEntry entry{RealFolder(ExtractFilePath(from)), ExtractFileName(from), ExtractFileName(to), {}, moved};
  if (identify) {
    // A document an earlier move of this rename brings under `from` is not there yet while its
    // batch is recorded: it is the one that move announced. Otherwise the file under the name now
    // (the link itself when the document is one: that is what the move moves).
    if (const auto earlier = arriving_.find(from); earlier != arriving_.end()) {
      entry.identity = earlier->second;
    } else if (const auto status = LookAtPath(from)) {
      entry.identity = status->identity;
    }
    if (entry.identity) arriving_[to] = *entry.identity;
  }
  return JournalLine(entry);
}

bool TJournalWriter::BeforeMove(const std::string& from, const std::string& to) {
  if (!file_->IsOpen()) return Fail("cannot write the journal", std::make_error_code(std::errc::bad_file_descriptor));
  pending_ += Line(from, to, true, true);
  ++moves_;
  return true;
}

bool TJournalWriter::Commit() {
  if (!WriteLines(pending_)) return false;
  pending_.clear();
  const std::error_code error = file_->Sync();
  return !error || Fail("cannot sync the journal", error);
}

bool TJournalWriter::MoveFailed(const std::string& from, const std::string& to) {
  if (!WriteLines(Line(from, to, false, false))) return false;
  if (moves_ > 0) --moves_;
  return true;
}

bool TJournalWriter::Finish(bool anyMoved) {
  if (!file_->IsOpen()) return true;
  // The room kept in every part holds the end line.
  const bool ended = !anyMoved || Write(JournalEndLine({moves_, part_}));
  const std::error_code closeError = file_->Close();
  if (!anyMoved) {
    std::error_code ignored;
    std::filesystem::remove(FileSystemPath(path_), ignored);
    for (std::size_t part = 2; part <= part_; ++part)
      std::filesystem::remove(FileSystemPath(JournalPartPath(path_, part)), ignored);
    return true;
  }
  return ended && (!closeError || Fail("cannot close the journal", closeError));
}

}  // namespace quorvane
