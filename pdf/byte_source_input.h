#pragma once
// A ByteSource as qpdf's InputSource, so qpdf reads a file through the same open as the signature
// test, and reads bytes in memory for the tests and the fuzzer.
#include <qpdf/InputSource.hh>

#include <memory>
#include <string>

#include "storage/byte_source.h"

namespace quorvane {

class QPDF_DLL_CLASS TByteSourceInput final : public InputSource {
 public:
  TByteSourceInput(std::shared_ptr<ByteSource> source, std::string name);

  qpdf_offset_t findAndSkipNextEOL() override;
  std::string const& getName() const override { return name_; }
  qpdf_offset_t tell() override { return position_; }
  // Raises std::runtime_error for a position before the start (qpdf treats it as damage).
  void seek(qpdf_offset_t offset, int whence) override;
  void rewind() override { position_ = 0; }
  std::size_t read(char* out, std::size_t length) override;
  void unreadCh(char) override;

 private:
  std::shared_ptr<ByteSource> source_;
  std::string name_;
  qpdf_offset_t size_;
  qpdf_offset_t position_ = 0;
};

}  // namespace quorvane
