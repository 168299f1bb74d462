/*
 * Reads integers of several widths from a fixed byte array at chosen offsets. A read yields a
 * value only when the whole integer lies within the bytes, and otherwise an empty result.
 */
#include "platform/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace quorvane {
namespace {

// All bytes differ, so a wrong offset or order shows. The final FF has its top bit set, which
// exposes sign extension.
constexpr std::array<std::uint8_t, 9> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF};

TEST(LittleEndianAt, ReadsTheLowByteFirst) {
  EXPECT_EQ(LittleEndianAt<std::uint16_t>(kBytes, 0), 0x0201u);
  EXPECT_EQ(LittleEndianAt<std::uint32_t>(kBytes, 1), 0x05040302u);
  EXPECT_EQ(LittleEndianAt<std::uint64_t>(kBytes, 0), 0x0807060504030201u);
  EXPECT_EQ(LittleEndianAt<std::uint64_t>(kBytes, 1), 0xFF08070605040302u) << "the top byte keeps all its bits";
}

TEST(LittleEndianAt, GivesNothingForAnIntegerThatRunsPastTheBytes) {
  // Offset 5 plus 4 bytes ends exactly at 9, the array size.
  EXPECT_EQ(LittleEndianAt<std::uint32_t>(kBytes, 5), 0xFF080706u) << "the last whole one";
  EXPECT_FALSE(LittleEndianAt<std::uint32_t>(kBytes, 6));
  EXPECT_FALSE(LittleEndianAt<std::uint16_t>(kBytes, 9));
  EXPECT_FALSE(LittleEndianAt<std::uint16_t>(kBytes, 10));
  // The largest offset plus 2 wraps to 1, which would look in range.
  EXPECT_FALSE(LittleEndianAt<std::uint16_t>(kBytes, std::numeric_limits<std::size_t>::max()))
      << "an offset near the top of the range must not wrap into the bytes";
  EXPECT_FALSE(LittleEndianAt<std::uint8_t>(std::span<const std::uint8_t>(), 0));
}

}  // namespace
}  // namespace quorvane
