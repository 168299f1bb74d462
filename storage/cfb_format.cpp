/*
 * Turns broken structure and short reads into one kind of storage error, so a return from
 * ReadExactly means the whole buffer was filled.
 */
#include "storage/cfb_format.h"

#include "storage/storage_error.h"

namespace quorvane::cfb {

void Corrupt(const std::string& what) {
  throw EStorageError(EStorageError::kCorrupt, "The compound file is corrupt: " + what + ".");
}

void ReadExactly(ByteSource& source, std::uint64_t offset, std::span<std::uint8_t> out, const char* what) {
  if (source.ReadAt(offset, out) != out.size()) Corrupt(std::string("the file ends inside ") + what);
}

}  // namespace quorvane::cfb
