#pragma once
// Positioned reads from a file or from bytes in memory, so the compound-file reader never holds a
// whole file and tests and the fuzzer need no disk.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies up to out.size() bytes from `offset`; returns how many were copied (fewer only at the
  // end). Raises EStorageError when the system refuses the read.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
  // Bytes actually requested so far (for measuring how lazily a reader works).
  std::uint64_t BytesRead() const { return bytes_read_; }

 protected:
  std::uint64_t bytes_read_ = 0;
};

}  // namespace quorvane
