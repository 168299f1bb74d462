/*
 * Gives qpdf's side one way to read bytes, whether they come from a byte source or lie in memory.
 * A file is wrapped as a byte source first, so two adapters cover all three cases. The byte source
 * adapter shares ownership of its source; the memory adapter holds a bare pointer.
 */
#include "pdf/pdf_source_bytes.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "storage/byte_source.h"

namespace quorvane {
namespace {

class TByteSourceBytes final : public TPdfBytes {
 public:
  explicit TByteSourceBytes(std::shared_ptr<ByteSource> source) : source_(std::move(source)) {}
  std::uint64_t Size() const override { return source_->Size(); }
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t length) override {
    return source_->ReadAt(offset, std::span(reinterpret_cast<std::uint8_t*>(out), length));
  }

 private:
  std::shared_ptr<ByteSource> source_;
};

// Bytes in memory, read where they are.
class TMemoryBytes final : public TPdfBytes {
 public:
  TMemoryBytes(const char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t length) override {
    if (offset >= size_) return 0;
    // The check above keeps the subtraction from wrapping; with size 10, a read of 5 at offset 8
    // copies 2.
    const std::size_t count = std::min<std::uint64_t>(length, size_ - offset);
    std::memcpy(out, bytes_ + offset, count);
    return count;
  }

 private:
  const char* bytes_;
  std::size_t size_;
};

}  // namespace

std::shared_ptr<TPdfBytes> PdfBytesOf(std::shared_ptr<ByteSource> source) {
  return std::make_shared<TByteSourceBytes>(std::move(source));
}

std::shared_ptr<TPdfBytes> PdfBytesOf(const TPdfSource& source) {
  if (source.InMemory()) return std::make_shared<TMemoryBytes>(source.bytes, source.size);
  return PdfBytesOf(std::make_shared<FileByteSource>(source.fileName));
}

}  // namespace quorvane
