/*
 * Decodes little-endian integers out of byte records and reports a field or read that does not fit
 * as a corrupt compound file.
 */
#include "platform/cfb_format.h"

#include "platform/storage_error.h"

namespace quorvane::cfb {
namespace {

template <typename T>
T LoadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Comparing the offset first keeps the subtraction from wrapping when the offset is past the
  // end.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) Corrupt("a field runs past its record");
  T value = 0;
  // The bytes 34 12 (hex) become 0x34 | 0x1200 = 0x1234, whatever the byte order of the host.
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T{bytes[offset + i]} << (8 * i));
  return value;
}

}  // namespace

void Corrupt(const std::string& what) {
  throw EStorageError(EStorageError::kCorrupt, "The compound file is corrupt: " + what + ".");
}

std::uint16_t LoadU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return LoadLittleEndian<std::uint16_t>(bytes, offset);
}

std::uint32_t LoadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return LoadLittleEndian<std::uint32_t>(bytes, offset);
}

std::uint64_t LoadU64(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return LoadLittleEndian<std::uint64_t>(bytes, offset);
}

void ReadExactly(ByteSource& source, std::uint64_t offset, std::span<std::uint8_t> out, const std::string& what) {
  if (source.ReadAt(offset, out) != out.size()) Corrupt("the file ends inside " + what);
}

}  // namespace quorvane::cfb
