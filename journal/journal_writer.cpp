#include "journal/journal_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "journal/file_identity.h"
#include "journal/journal_folder.h"
#include "journal/journal_line.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

// Sequence numbers tried after the plain name before giving up.
constexpr int kMaxNameAttempts = 1000;
constexpr mode_t kPrivateFile = 0600;

std::string SystemMessage(int error) { return std::system_category().message(error); }

// The start of the rename in UTC, to the nanosecond, so that journals sort by when their rename
// started even within one second.
std::string TimeStamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  char seconds[32];
  std::strftime(seconds, sizeof seconds, "%Y%m%d-%H%M%S", &utc);
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%s.%09ld", seconds, static_cast<long>(now.tv_nsec));
  return stamp;
}

// Makes the folder and its missing parents, readable by the user only.
bool MakeFolder(const std::string& folder, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) {
    error = "cannot create the folder " + folder + ": " + code.message();
    return false;
  }
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, code);
  return true;
}

// Makes the new name itself last through a crash.
void SyncFolder(const std::string& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

// The folder as the journal keeps it: its real path, without a trailing separator. A folder whose
// real path cannot be found (it is gone, or longer than the system resolves) keeps its absolute
// path; undo then checks that it holds no link.
std::string ResolveFolder(const std::string& folder) {
  const std::string given = folder.empty() ? "." : folder;
  std::string resolved;
  if (char* real = realpath(given.c_str(), nullptr)) {
    resolved = real;
    std::free(real);
  } else {
    std::error_code error;
    resolved = std::filesystem::absolute(given, error).lexically_normal().string();
    if (error) resolved = given;
  }
  while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

// Opens a new journal file that no one else has opened; -1 with errno when it cannot.
int CreateFile(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, kPrivateFile);
}

}  // namespace

std::unique_ptr<TJournalWriter> TJournalWriter::Create(const std::string& folder, std::string& error,
                                                       std::size_t partBytes) {
  if (!MakeFolder(folder, error)) return nullptr;
  const std::string base = (std::filesystem::path(folder) / (TimeStamp() + "-" + std::to_string(getpid()))).string();
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "-" + std::to_string(...).
    std::string path = base;
    if (attempt > 1) path.append("-").append(std::to_string(attempt));
    path.append(".jsonl");
    // A journal undone already keeps its name too: marking this one undone must find it free.
    if (NameTaken(UndoneJournalPath(path))) continue;
    const int file = CreateFile(path);
    if (file >= 0) {
      SyncFolder(folder);
      // The first line reaches the disk with the first batch's lines.
      return std::unique_ptr<TJournalWriter>(new TJournalWriter(folder, path, file, partBytes));
    }
    if (errno != EEXIST) {
      error = "cannot create the journal " + path + ": " + SystemMessage(errno);
      return nullptr;
    }
  }
  error = "cannot create a journal in " + folder + ": every name is taken";
  return nullptr;
}

TJournalWriter::~TJournalWriter() {
  if (file_ >= 0) close(file_);
}

bool TJournalWriter::Fail(const std::string& what, int error) {
  error_ = what + " " + path_ + ": " + SystemMessage(error);
  return false;
}

bool TJournalWriter::WriteAll(std::string_view text) {
  if (file_ < 0) return Fail("cannot write the journal", EBADF);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t result = write(file_, text.data() + done, text.size() - done);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return Fail("cannot write the journal", result < 0 ? errno : EIO);
    done += static_cast<std::size_t>(result);
  }
  written_ += text.size();
  return true;
}

bool TJournalWriter::Write(std::string_view text) {
  // Every part starts with its first line, written with its first lines of moves.
  if (written_ == 0 && !text.empty() && !WriteAll(JournalHeaderLine(part_))) return false;
  return WriteAll(text);
}

bool TJournalWriter::NextPart() {
  if (fdatasync(file_) != 0) return Fail("cannot sync the journal", errno);
  if (close(file_) != 0) return Fail("cannot close the journal", errno);
  file_ = -1;
  const std::string path = JournalPartPath(path_, part_ + 1);
  if (NameTaken(UndoneJournalPath(path))) return Fail("cannot create the next part of the journal", EEXIST);
  file_ = CreateFile(path);
  if (file_ < 0) return Fail("cannot create the next part of the journal", errno);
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
      if (written_ == 0) return Fail("cannot write a line longer than a part of the journal", EFBIG);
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
    } else if (const auto status = LookAt(AT_FDCWD, from)) {
      entry.identity = status->identity;
    }
    if (entry.identity) arriving_[to] = *entry.identity;
  }
  return JournalLine(entry);
}

bool TJournalWriter::BeforeMove(const std::string& from, const std::string& to) {
  if (file_ < 0) return Fail("cannot write the journal", EBADF);
  pending_ += Line(from, to, true, true);
  ++moves_;
  return true;
}

bool TJournalWriter::Commit() {
  if (!WriteLines(pending_)) return false;
  pending_.clear();
  return fdatasync(file_) == 0 || Fail("cannot sync the journal", errno);
}

bool TJournalWriter::MoveFailed(const std::string& from, const std::string& to) {
  if (!WriteLines(Line(from, to, false, false))) return false;
  if (moves_ > 0) --moves_;
  return true;
}

bool TJournalWriter::Finish(bool anyMoved) {
  if (file_ < 0) return true;
  // The room kept in every part holds the end line.
  const bool ended = !anyMoved || Write(JournalEndLine({moves_, part_}));
  const bool closed = close(file_) == 0;
  const int closeError = errno;
  file_ = -1;
  if (!anyMoved) {
    unlink(path_.c_str());
    for (std::size_t part = 2; part <= part_; ++part) unlink(JournalPartPath(path_, part).c_str());
    return true;
  }
  return ended && (closed || Fail("cannot close the journal", closeError));
}

}  // namespace quorvane
