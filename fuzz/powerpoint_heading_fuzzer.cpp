// Fuzzes the heading of PowerPoint 97 files in memory. An input that starts with the compound-file
// signature is opened as a whole file; any other input holds the two streams themselves, so that
// mutations reach the records rather than the container: its first two bytes (little-endian) give
// the length of the Current User stream that follows, the rest is the PowerPoint Document stream.
// Only the storage error may escape; a heading must be a text HeadingText leaves as it is.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "legacy/powerpoint_heading.h"
#include "platform/heading_text.h"
#include "storage/structured_storage.h"
#include "tests/support/memory_storage.h"

namespace {

using namespace quorvane;

std::string HeadingOfStreams(const std::uint8_t* data, std::size_t size) {
  const std::size_t header = std::min<std::size_t>(size, 2);
  std::size_t userLength = header == 2 ? static_cast<std::size_t>(data[0] | (data[1] << 8)) : 0;
  userLength = std::min(userLength, size - header);
  const std::uint8_t* user = data + header;
  test::MemoryStorage storage;
  storage.AddStream(u"Current User", std::vector<std::uint8_t>(user, user + userLength));
  storage.AddStream(u"PowerPoint Document", std::vector<std::uint8_t>(user + userLength, data + size));
  return ReadPowerPointHeading(storage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string heading;
  try {
    auto source = std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(data, data + size));
    heading = IsStorageFile(*source) ? ReadPowerPointHeading(*OpenRootStorage(source)) : HeadingOfStreams(data, size);
  } catch (const EStorageError&) {
  }
  if (HeadingText(heading) != heading) std::abort();
  return 0;
}
