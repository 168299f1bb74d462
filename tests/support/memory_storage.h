#pragma once
// A root storage held in memory: named elements with their type and, for streams, their bytes.
// Lets the summary reader be tested without any container format underneath.
#include <cstdint>
#include <string>
#include <vector>

#include "storage/structured_storage.h"

namespace quorvane::test {

// A stream over bytes in memory; reads past `failFrom` raise the storage error, as a broken
// sector chain would.
class MemoryStream : public TStorageStream {
 public:
  explicit MemoryStream(std::vector<std::uint8_t> bytes, std::uint64_t failFrom = UINT64_MAX);
  std::uint64_t Size() const override { return bytes_.size(); }
  void Seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t Position() const override { return position_; }
  std::size_t Read(void* buffer, std::size_t count) override;

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t failFrom_;
  std::uint64_t position_ = 0;
};

class MemoryStorage : public TRootStorage {
 public:
  MemoryStorage& AddStream(std::u16string name, std::vector<std::uint8_t> bytes, std::uint64_t failFrom = UINT64_MAX);
  MemoryStorage& AddStorage(std::u16string name);

  std::vector<TStorageElement> Elements() override;
  std::unique_ptr<TStorageStream> OpenStream(const std::u16string& name) override;
  // How many streams are open right now (every handle must be released when a read ends).
  int OpenStreams() const { return *openStreams_; }
  // How many streams were opened in all.
  int StreamsOpened() const { return streamsOpened_; }

 private:
  struct Element {
    TStorageElement element;
    std::vector<std::uint8_t> bytes;
    std::uint64_t failFrom;
  };
  std::vector<Element> elements_;
  std::shared_ptr<int> openStreams_ = std::make_shared<int>(0);
  int streamsOpened_ = 0;
};

}  // namespace quorvane::test
