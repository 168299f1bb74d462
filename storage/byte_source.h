#pragma once
// Positioned reads from a file or from bytes in memory, so the compound-file reader never holds a
// whole file and tests and the fuzzer need no disk.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/read_only_file.h"

namespace quorvane {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies up to out.size() bytes from `offset`; returns how many were copied (fewer only at the
  // end). Raises EStorageError when the system refuses the read.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
  // Bytes taken from where the source keeps them so far (for measuring how lazily a reader works).
  std::uint64_t BytesRead() const { return bytesRead_; }

 protected:
  std::uint64_t bytesRead_ = 0;
};

// Bytes held in memory (tests, the fuzzer).
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::vector<std::uint8_t> bytes_;
};

// A file opened read-only with positioned reads; other programs may go on reading and writing it.
// The size is taken once, when the file is opened. The file is read in aligned pages, and recent
// pages are kept, so that the many small reads of a compound-file walk cost one system read per
// page, and a large read (a zip's directory at the end of the file) one system read for all the
// pages it lacks; a file that fits the kept pages is read whole by its first read. BytesRead counts
// what the system delivered.
class FileByteSource final : public ByteSource {
 public:
  static constexpr std::size_t kPageSize = 4096;
  // Memory stays bounded on large files: page n is kept in slot n % kKeptPages.
  static constexpr std::size_t kKeptPages = 16;
  // A file of at most this size is read in one system read.
  static constexpr std::size_t kWholeFileBytes = kPageSize * kKeptPages;

  // Raises EStorageError(errno, the system's message) when the system refuses the open, and for
  // anything that is not a regular file (a folder gives "Is a directory").
  explicit FileByteSource(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;
  // How many system reads the source has made so far.
  std::uint64_t SystemReads() const { return systemReads_; }

 private:
  struct TPage {
    std::uint64_t index = ~std::uint64_t{0};  // none yet
    std::size_t length = 0;                   // less than kPageSize only at the end of the file
  };
  // The page of that index, read now (with the `following` pages after it) when it is not kept.
  const TPage& Page(std::uint64_t index, std::uint64_t following);
  std::uint8_t* Bytes(std::uint64_t index) { return pageBytes_.get() + (index % kKeptPages) * kPageSize; }
  void LoadPages(std::uint64_t first, std::size_t count);
  std::size_t SystemRead(std::uint64_t offset, std::span<TReadPart> parts);

  TReadOnlyFile file_;
  std::uint64_t size_ = 0;
  std::uint64_t systemReads_ = 0;
  std::array<TPage, kKeptPages> pages_;
  // The room of every kept page, taken from the thread's last source when it has gone: reading
  // many small files one after the other allocates it once.
  std::unique_ptr<std::uint8_t[]> pageBytes_;
};

}  // namespace quorvane
