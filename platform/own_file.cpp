/*
 * Keeps small files by writing a sibling and renaming it over the target, and reads them back
 * through a descriptor whose file is checked before any byte is read. Failures come back as false
 * or nullopt.
 */
#include "platform/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace quorvane {
namespace {

constexpr mode_t kPrivateFile = 0600;

}  // namespace

bool ReplaceOwnFile(const std::string& path, std::string_view text) {
  const std::string written = path + ".new";
  const int file = open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
  if (file < 0) return false;
  // A short write counts as failure, so the old file at `path` stays in place.
  const bool complete = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const bool closed = close(file) == 0;
  if (complete && closed && std::rename(written.c_str(), path.c_str()) == 0) return true;
  unlink(written.c_str());
  return false;
}

std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t maxBytes) {
  const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0) return std::nullopt;
  struct stat status {};
  // The extra byte reveals oversize files: with maxBytes 10, a result of 11 bytes means the file
  // is longer than 10.
  std::string bytes(maxBytes + 1, '\0');
  ssize_t got = -1;
  // Only the user's own regular file, as for the journal itself.
  if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid())
    got = read(file, bytes.data(), bytes.size());
  close(file);
  if (got < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

}  // namespace quorvane
