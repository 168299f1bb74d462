#pragma once
// Read-only access to compound files (the structured-storage container of old office documents):
// the signature test, the root storage's direct elements, and streams with size, seek and read.
// Every byte comes from an untrusted file; a structure that cannot be followed raises EStorageError.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/byte_source.h"
#include "storage/storage_error.h"

namespace quorvane {

enum class TElementType : std::uint8_t { Storage = 1, Stream = 2 };

struct TStorageElement {
  std::u16string name;  // as stored, UTF-16
  TElementType type;
};

class TStorageStream {
 public:
  virtual ~TStorageStream() = default;
  // The stored size; in files with 512-byte sectors only its low 32 bits count, as in other readers.
  virtual std::uint64_t Size() const = 0;
  // Absolute seek; positions past the end are allowed (reads there give 0 bytes).
  virtual void Seek(std::uint64_t position) = 0;
  virtual std::uint64_t Position() const = 0;
  // Reads up to `count` bytes at the position and advances it; returns the number read, which is
  // less than `count` only at the end of the stream or where its chain breaks. Raises
  // EStorageError when the chain breaks at the position itself: bytes before a break stay readable.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
};

class TRootStorage {
 public:
  virtual ~TRootStorage() = default;
  // The root storage's direct storages and streams, each once, in the order a walk of the
  // directory tree gives them (left, node, right). Entries of other types are left out; a link to
  // an unused entry or past the directory's end ends its branch. Raises on a tree with a cycle.
  virtual std::vector<TStorageElement> Elements() = 0;
  // Opens a direct child by its exact name; nullptr when there is no such element or it is not a
  // stream. Raises when the stream's size could not fit the file.
  virtual std::unique_ptr<TStorageStream> OpenStream(const std::u16string& name) = 0;
};

// True when the source starts with the 8-byte compound-file signature.
bool IsStorageFile(ByteSource& source);
// True when the file exists, can be read and starts with the signature. Never raises.
bool StgIsStorageFile(const std::string& path);

// Opens the root storage of a compound file for reading, without locking others out.
// Raises EStorageError with the system's message when the file cannot be opened, and with a
// message of ours (code EStorageError::kCorrupt) when the header or the root entry cannot be read.
// Only the header and the root entry are read here; everything else when it is first needed.
std::unique_ptr<TRootStorage> StgOpenStorage(const std::string& path);
std::unique_ptr<TRootStorage> OpenRootStorage(std::shared_ptr<ByteSource> source);

}  // namespace quorvane
