/*
 * Holds one file descriptor at a time and reads from it at explicit offsets, so reads do not
 * depend on a shared file position. Open refuses what is not a regular file, while OpenOwn keeps
 * it open and records a judgement for the caller. Both close the file held before, and ReadAt
 * needs one of them to have succeeded first.
 */
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>

#include "platform/system_error.h"

namespace quorvane {
namespace {

constexpr std::size_t kMaxParts = 64;

// The first failing check decides: another user's FIFO is NotRegular, not NotOwn.
TFileTrust TrustOf(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return TFileTrust::NotRegular;
  if (status.st_uid != geteuid()) return TFileTrust::NotOwn;
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return TFileTrust::OthersMayWrite;
  return TFileTrust::Trusted;
}

}  // namespace

TReadOnlyFile::~TReadOnlyFile() { Close(); }

// Resetting fd_ makes a repeated call do nothing.
void TReadOnlyFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::error_code TReadOnlyFile::Open(const std::string& path) {
  Close();
  // Non-blocking, so that opening a FIFO cannot hang; it is refused below as not a regular file.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return ErrnoError(errno);
  struct stat info {};
  int refusal = 0;
  if (::fstat(fd_, &info) != 0) {
    refusal = errno;
  } else if (S_ISDIR(info.st_mode)) {
    refusal = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    refusal = ENODEV;
  }
  if (refusal != 0) {
    Close();
    return ErrnoError(refusal);
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
  return {};
}

std::error_code TReadOnlyFile::OpenOwn(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    // Saved before Close, whose system call may overwrite errno.
    const int error = errno;
    Close();
    return ErrnoError(error);
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
  trust_ = TrustOf(info);
  return {};
}

std::size_t TReadOnlyFile::ReadAt(std::uint64_t offset, std::span<TReadPart> parts, std::error_code& error) {
  error.clear();
  constexpr auto kLastOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
  // An offset that off_t cannot hold reads as the end of the file, with no error set.
  if (parts.empty() || offset > kLastOffset) return 0;
  const auto at = static_cast<off_t>(offset);
  // One part goes by pread, which costs the system less than preadv.
  ssize_t got = 0;
  if (parts.size() == 1) {
    got = ::pread(fd_, parts[0].bytes, parts[0].length, at);
  } else {
    std::array<iovec, kMaxParts> vector{};
    // Parts beyond the limit are left unfilled: of 100, only the first 64 reach the call, so
    // callers go by the returned count.
    const std::size_t count = std::min(parts.size(), kMaxParts);
    for (std::size_t i = 0; i < count; ++i) vector[i] = {parts[i].bytes, parts[i].length};
    got = ::preadv(fd_, vector.data(), static_cast<int>(count), at);
  }
  if (got < 0) {
    error = ErrnoError(errno);
    return 0;
  }
  return static_cast<std::size_t>(got);
}

}  // namespace quorvane
