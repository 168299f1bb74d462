#include "journal/journal_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "journal/journal_folder.h"
#include "journal/journal_line.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

// Undo may run from any folder, and a rename may be given paths relative to the one it ran in: the
// journal keeps them made absolute from that folder, as they were when the move was made.
std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// Sequence numbers tried after the plain name before giving up.
constexpr int kMaxNameAttempts = 1000;
constexpr mode_t kPrivateFile = 0600;

std::string SystemMessage(int error) { return std::system_category().message(error); }

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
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

}  // namespace

std::unique_ptr<TJournalWriter> TJournalWriter::Create(const std::string& folder, std::string& error) {
  if (!MakeFolder(folder, error)) return nullptr;
  const std::string base = (std::filesystem::path(folder) / (TimeStamp() + "-" + std::to_string(getpid()))).string();
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const std::string path = base + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".jsonl";
    // A journal undone already keeps its name too: marking this one undone must find it free.
    if (NameTaken(UndoneJournalPath(path))) continue;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, kPrivateFile);
    if (file >= 0) {
      SyncFolder(folder);
      return std::unique_ptr<TJournalWriter>(new TJournalWriter(path, file));
    }
    if (errno != EEXIST) {
      error = "cannot create the journal " + path + ": " + SystemMessage(errno);
      return nullptr;
    }
  }
  error = "cannot create a journal in " + folder + ": every name is taken";
  errno = EEXIST;
  return nullptr;
}

TJournalWriter::~TJournalWriter() {
  if (file_ >= 0) close(file_);
}

bool TJournalWriter::Fail(const std::string& what, int error) {
  error_ = what + " " + path_ + ": " + SystemMessage(error);
  return false;
}

bool TJournalWriter::WriteLine(const std::string& line) {
  if (file_ < 0) return Fail("cannot write the journal", EBADF);
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t result = write(file_, line.data() + written, line.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return Fail("cannot write the journal", result < 0 ? errno : EIO);
    written += static_cast<std::size_t>(result);
  }
  return true;
}

bool TJournalWriter::BeforeMove(const std::string& from, const std::string& to) {
  return WriteLine(JournalLine({AbsolutePath(from), AbsolutePath(to), true}));
}

bool TJournalWriter::MoveFailed(const std::string& from, const std::string& to) {
  return WriteLine(JournalLine({AbsolutePath(from), AbsolutePath(to), false}));
}

bool TJournalWriter::Finish(bool anyMoved) {
  if (file_ < 0) return true;
  const bool synced = !anyMoved || fsync(file_) == 0;
  const int syncError = errno;
  close(file_);
  file_ = -1;
  if (!anyMoved) {
    unlink(path_.c_str());
    return true;
  }
  return synced || Fail("cannot sync the journal", syncError);
}

}  // namespace quorvane
