#pragma once
// The bytes of a PDF as qpdf's InputSource, so qpdf reads a file through the same open as the
// signature test, and bytes in memory for the tests and the fuzzer. It reads ahead through a buffer
// of kQpdfReadAheadBytes, and within a budget of bytes in all (pdf_limits.h): past it every read
// raises std::runtime_error, and qpdf gives up. It raises std::runtime_error too for a read or seek
// made more than kMaxQpdfStackBytes of stack below the frame that made it: qpdf follows a chain of
// streams whose /Length each names the next one call within the next, and takes the error as the
// object at the end of its chain being damaged.
#include <qpdf/InputSource.hh>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/pdf_bytes.h"

namespace quorvane {

class QPDF_DLL_CLASS TQpdfInput final : public InputSource {
 public:
  TQpdfInput(std::shared_ptr<TPdfBytes> bytes, std::string name);

  qpdf_offset_t findAndSkipNextEOL() override;
  std::string const& getName() const override { return name_; }
  qpdf_offset_t tell() override { return position_; }
  // Raises std::runtime_error for a position before the start (qpdf treats it as damage).
  void seek(qpdf_offset_t offset, int whence) override;
  void rewind() override { position_ = 0; }
  std::size_t read(char* out, std::size_t length) override;
  void unreadCh(char) override;

  // Whether qpdf asked for more bytes than the budget allows.
  bool OverBudget() const { return overBudget_; }

 private:
  void CheckStackDepth() const;
  // Counts `count` more bytes against the budget; raises past it.
  void Spend(std::uint64_t count);
  // The buffer holding the byte at `position_` (which lies before size_), filled from there when
  // it does not; how many bytes it holds from there on.
  std::size_t Buffered();

  std::shared_ptr<TPdfBytes> bytes_;
  std::string name_;
  qpdf_offset_t size_;
  qpdf_offset_t position_ = 0;
  std::uintptr_t stackBase_;  // the frame that made the input
  std::vector<char> buffer_;
  qpdf_offset_t bufferStart_ = 0;  // the offset of buffer_'s first byte
  std::uint64_t budget_;
  std::uint64_t spent_ = 0;
  bool overBudget_ = false;
};

}  // namespace quorvane
