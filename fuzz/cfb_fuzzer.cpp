// Fuzzes the compound-file reader in memory: open, list, open every stream, read it whole in two
// chunk sizes (which must agree) and read around a few seeks. Only the storage error may escape
// the reader; anything else, or disagreeing reads, is a finding.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "storage/structured_storage.h"

namespace {

using quorvane::EStorageError;
using quorvane::TStorageStream;

std::vector<std::uint8_t> ReadAll(TStorageStream& stream, std::size_t chunk) {
  std::vector<std::uint8_t> all;
  std::vector<std::uint8_t> buffer(chunk);
  stream.Seek(0);
  while (std::size_t got = stream.Read(buffer.data(), buffer.size())) {
    if (got > chunk) std::abort();
    all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return all;
}

void Exercise(TStorageStream& stream) {
  const std::vector<std::uint8_t> whole = ReadAll(stream, 4096);
  if (whole.size() != stream.Size() || ReadAll(stream, 61) != whole) std::abort();
  std::uint8_t buffer[100];
  for (std::uint64_t position :
       {std::uint64_t{63}, stream.Size() / 2, stream.Size() - 1, stream.Size() + 5, std::uint64_t{1} << 33}) {
    stream.Seek(position);
    const std::size_t got = stream.Read(buffer, sizeof buffer);
    for (std::size_t i = 0; i < got; ++i) {
      if (buffer[i] != whole.at(position + i)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto root = quorvane::OpenRootStorage(
        std::make_shared<quorvane::MemoryByteSource>(std::vector<std::uint8_t>(data, data + size)));
    for (const auto& element : root->Elements()) {
      try {
        if (auto stream = root->OpenStream(element.name)) Exercise(*stream);
      } catch (const EStorageError&) {
        // A broken stream does not stop the others from being tried.
      }
    }
  } catch (const EStorageError&) {
    // Expected for most inputs.
  }
  return 0;
}
