// Fuzzes the Word heading reader in memory. An input that starts with the compound-file signature is
// opened as a whole file; any other input is the two streams themselves, so that mutations reach the
// FIB, the piece table and the formatting directly: a 32-bit little-endian length, that many bytes of
// WordDocument stream, and the rest as the table stream (under both names). Only the storage error
// may escape; the heading must be one clean line of UTF-8 that HeadingText leaves as it is.
// Seeds (fuzz/seeds/word_heading): LibreOffice's heading-*.doc of tests/data whole, and their two
// streams in the form above (`*.streams`, taken out with olefile).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "legacy/word_heading.h"
#include "platform/code_page.h"
#include "platform/heading_text.h"
#include "platform/little_endian.h"
#include "storage/structured_storage.h"
#include "tests/support/memory_storage.h"

namespace {

using namespace quorvane;

std::string ReadHeading(std::vector<std::uint8_t> bytes) {
  auto source = std::make_shared<MemoryByteSource>(bytes);
  if (IsStorageFile(*source)) return ReadWordHeading(*OpenRootStorage(source));
  const std::size_t lengthBytes = std::min<std::size_t>(4, bytes.size());
  const std::size_t wordBytes =
      std::min<std::size_t>(LittleEndianAt<std::uint32_t>(bytes, 0).value_or(0), bytes.size() - lengthBytes);
  const auto wordStart = bytes.begin() + static_cast<std::ptrdiff_t>(lengthBytes);
  const auto wordEnd = wordStart + static_cast<std::ptrdiff_t>(wordBytes);
  const std::vector<std::uint8_t> table(wordEnd, bytes.end());
  test::MemoryStorage storage;
  storage.AddStream(u"WordDocument", std::vector<std::uint8_t>(wordStart, wordEnd))
      .AddStream(u"0Table", table)
      .AddStream(u"1Table", table);
  return ReadWordHeading(storage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string heading;
  try {
    heading = ReadHeading(std::vector<std::uint8_t>(data, data + size));
  } catch (const EStorageError&) {
  }
  TCodePageDecoder utf8(kCodePageUtf8);
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(heading.data()), heading.size());
  if (utf8.ToUtf8(bytes) != heading || HeadingText(heading) != heading) std::abort();
  return 0;
}
