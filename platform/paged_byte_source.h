#pragma once
// A byte source that reads another in aligned pages and keeps the pages it has read, so that the
// many small reads of a compound-file walk cost one system read per page.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/byte_source.h"

namespace quorvane {

class PagedByteSource final : public ByteSource {
 public:
  static constexpr std::size_t kPageSize = 4096;
  // Memory stays bounded on large files: past this many pages the kept ones are dropped.
  static constexpr std::size_t kMaxPages = 64;

  explicit PagedByteSource(std::shared_ptr<ByteSource> inner);

  std::uint64_t Size() const override { return inner_->Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  const std::vector<std::uint8_t>& Page(std::uint64_t index);

  std::shared_ptr<ByteSource> inner_;
  std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> pages_;
};

}  // namespace quorvane
