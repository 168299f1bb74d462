#pragma once
// Decoding the little-endian integers of the file formats we read, each checked to lie wholly
// inside the bytes at hand before a byte of it is read.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quorvane {

// The unsigned little-endian integer of type T at `offset`, or nothing when its bytes do not all
// lie inside `bytes`. Inline: the readers decode every table entry and record field through it.
template <std::unsigned_integral T>
constexpr std::optional<T> LittleEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T{bytes[offset + i]} << (8 * i));
  return value;
}

}  // namespace quorvane
