/*
 * Puts PagedByteSource in front of a source in memory and compares what it returns with the
 * original bytes. The inner source counts the bytes taken from it, which shows whether repeated
 * small reads are served from a kept page.
 */
#include "platform/paged_byte_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quorvane {
namespace {

std::vector<std::uint8_t> Numbered(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // 4096 * 7 is a multiple of 256, so without the second term every page would look the same. With
  // it, page 1 starts with 1 instead of 0.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
  return bytes;
}

TEST(PagedByteSource, ReadsWhatTheSourceHoldsAcrossPagesAndAtTheEnd) {
  const std::vector<std::uint8_t> bytes = Numbered(3 * 4096 + 100);
  PagedByteSource paged(std::make_shared<MemoryByteSource>(bytes));
  EXPECT_EQ(paged.Size(), bytes.size());
  struct Case {
    std::uint64_t offset;
    std::size_t count;
    std::size_t expected;
  };
  // The read at 4090 takes six bytes from each of two pages. The one at 3 * 4096 + 90 gets 10 of
  // its 20 bytes, because the source ends there.
  const Case cases[] = {
      {0, 8, 8}, {4090, 12, 12}, {100, 3 * 4096, 3 * 4096}, {3 * 4096 + 90, 20, 10}, {bytes.size(), 4, 0},
      {1ULL << 62, 4, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out(c.count, 0xEE);
    ASSERT_EQ(paged.ReadAt(c.offset, out), c.expected) << c.offset;
    for (std::size_t i = 0; i < c.expected; ++i) ASSERT_EQ(out[i], bytes[c.offset + i]) << c.offset + i;
  }
}

TEST(PagedByteSource, ReadsEachPageOnceAndBoundsWhatItKeeps) {
  // More than twice the limit, so pages must be replaced during the walk below.
  const std::size_t pages = PagedByteSource::kMaxPages * 2 + 3;
  const std::vector<std::uint8_t> bytes = Numbered(pages * 4096);
  auto inner = std::make_shared<MemoryByteSource>(bytes);
  PagedByteSource paged(inner);
  std::uint8_t four[4];
  for (int round = 0; round < 3; ++round) {
    for (std::uint64_t offset = 0; offset < 4096; offset += 64) paged.ReadAt(offset, four);
  }
  EXPECT_EQ(inner->BytesRead(), 4096u);  // many small reads, one page from the source
  for (std::size_t page = 0; page < pages; ++page) {
    ASSERT_EQ(paged.ReadAt(page * 4096 + 5, four), 4u);
    EXPECT_EQ(four[0], bytes[page * 4096 + 5]) << page;
  }
}

}  // namespace
}  // namespace quorvane
