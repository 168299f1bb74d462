#include "journal/undo_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "journal/journal_folder.h"
#include "journal/journal_limits.h"

namespace quorvane {
namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr std::string_view kUndoStateExtension = ".undo-state";

}  // namespace

std::string UndoStatePath(const std::string& journal) {
  std::string stem = journal;
  for (const std::string_view end : {std::string_view(".jsonl"), std::string_view(".undone")})
    if (stem.ends_with(end)) stem.resize(stem.size() - end.size());
  return stem + std::string(kUndoStateExtension);
}

bool WriteUndoState(const std::string& journal, const TUndoState& state) {
  const std::string path = UndoStatePath(journal);
  const std::string written = path + ".new";
  const int file = open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
  if (file < 0) return false;
  const std::string line = UndoStateLine(state);
  const bool complete = write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  const bool closed = close(file) == 0;
  if (complete && closed && std::rename(written.c_str(), path.c_str()) == 0) return true;
  unlink(written.c_str());
  return false;
}

std::optional<TUndoState> ReadUndoState(const std::string& journal) {
  const int file = open(UndoStatePath(journal).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0) return std::nullopt;
  struct stat status {};
  std::array<char, kMaxUndoStateBytes + 1> bytes{};
  ssize_t got = -1;
  // Only the user's own regular file, as for the journal itself.
  if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid())
    got = read(file, bytes.data(), bytes.size());
  close(file);
  if (got <= 0 || static_cast<std::size_t>(got) > kMaxUndoStateBytes ||
      bytes[static_cast<std::size_t>(got) - 1] != '\n')
    return std::nullopt;
  return ParseUndoState(std::string_view(bytes.data(), static_cast<std::size_t>(got) - 1));
}

void RemoveUndoState(const std::string& journal) { unlink(UndoStatePath(journal).c_str()); }

}  // namespace quorvane
