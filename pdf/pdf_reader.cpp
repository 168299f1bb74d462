#include "pdf/pdf_reader.h"

#include <span>

#include "pdf/qpdf_reading.h"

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

}  // namespace

TPdfReading ReadPdf(std::shared_ptr<ByteSource> source, const std::string& name) {
  return ReadPdfWithQpdf(std::make_shared<TByteSourceBytes>(std::move(source)), name);
}

}  // namespace quorvane
