/*
 * Serves named byte buffers through the storage interface. MemoryStorage keeps the elements in the
 * order they were added, and opening one hands out a stream over its own copy of the bytes. Each
 * open stream shares one counter with the storage, so a test can see whether a reader released its
 * handles.
 */
#include "tests/support/memory_storage.h"

#include <algorithm>
#include <cstring>

namespace quorvane::test {
namespace {

// Keeps the storage's count of open streams while it lives.
class CountedStream : public MemoryStream {
 public:
  CountedStream(std::vector<std::uint8_t> bytes, std::uint64_t failFrom, std::shared_ptr<int> open)
      : MemoryStream(std::move(bytes), failFrom), open_(std::move(open)) {
    ++*open_;
  }
  // The counter is held by shared_ptr, so this stays valid even when the stream outlives its
  // storage.
  ~CountedStream() override { --*open_; }

 private:
  std::shared_ptr<int> open_;
};

}  // namespace

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes, std::uint64_t failFrom)
    : bytes_(std::move(bytes)), failFrom_(failFrom) {}

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
  // Seek accepts positions past the end, so this check also keeps the subtraction below from
  // wrapping.
  if (position_ >= bytes_.size()) return 0;
  const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(count, bytes_.size() - position_));
  // A read that crosses failFrom_ fails whole and leaves the position alone: at 8 of 10 bytes with
  // failFrom_ 9, asking for 4 takes 2, and 10 > 9 throws.
  if (position_ + take > failFrom_) throw EStorageError(EStorageError::kCorrupt, "broken sector chain");
  std::memcpy(buffer, bytes_.data() + position_, take);
  position_ += take;
  return take;
}

MemoryStorage& MemoryStorage::AddStream(std::u16string name, std::vector<std::uint8_t> bytes, std::uint64_t failFrom) {
  elements_.push_back({{std::move(name), TElementType::Stream}, std::move(bytes), failFrom});
  return *this;
}

MemoryStorage& MemoryStorage::AddStorage(std::u16string name) {
  elements_.push_back({{std::move(name), TElementType::Storage}, {}, UINT64_MAX});
  return *this;
}

std::vector<TStorageElement> MemoryStorage::Elements() {
  std::vector<TStorageElement> result;
  for (const Element& e : elements_) result.push_back(e.element);
  return result;
}

std::unique_ptr<TStorageStream> MemoryStorage::OpenStream(const std::u16string& name) {
  for (const Element& e : elements_) {
    // The type is compared too, so a storage's name gives null and isn't counted.
    if (e.element.name == name && e.element.type == TElementType::Stream) {
      ++streamsOpened_;
      return std::make_unique<CountedStream>(e.bytes, e.failFrom, openStreams_);
    }
  }
  return nullptr;
}

}  // namespace quorvane::test
