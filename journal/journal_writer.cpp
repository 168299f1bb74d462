#include "journal/journal_writer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

std::unique_ptr<TJournalWriter> TJournalWriter::Create(const std::string& folder, std::string& error) {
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
      std::unique_ptr<TJournalWriter> journal(new TJournalWriter(path, std::move(file)));
      // The first line reaches the disk with the first batch's lines.
      journal->pending_ = JournalHeaderLine();
      return journal;
    }
    if (created != std::errc::file_exists) {
      error = "cannot create the journal " + path + ": " + created.message();
      return nullptr;
    }
  }
  error = "cannot create a journal in " + folder + ": every name is taken";
  return nullptr;
}

TJournalWriter::TJournalWriter(std::string path, std::unique_ptr<TAppendFile> file)
    : path_(std::move(path)), file_(std::move(file)) {}

TJournalWriter::~TJournalWriter() = default;

bool TJournalWriter::Fail(const std::string& what, std::error_code error) {
  error_ = what + " " + path_ + ": " + error.message();
  return false;
}

bool TJournalWriter::Write(const std::string& text) {
  const std::error_code error = file_->Append(text);
  return !error || Fail("cannot write the journal", error);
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
  return true;
}

bool TJournalWriter::Commit() {
  if (!Write(pending_)) return false;
  pending_.clear();
  const std::error_code error = file_->Sync();
  return !error || Fail("cannot sync the journal", error);
}

bool TJournalWriter::MoveFailed(const std::string& from, const std::string& to) {
  return Write(Line(from, to, false, false));
}

bool TJournalWriter::Finish(bool anyMoved) {
  if (!file_->IsOpen()) return true;
  const std::error_code closeError = file_->Close();
  if (!anyMoved) {
    std::error_code ignored;
    std::filesystem::remove(FileSystemPath(path_), ignored);
    return true;
  }
  return !closeError || Fail("cannot close the journal", closeError);
}

}  // namespace quorvane
