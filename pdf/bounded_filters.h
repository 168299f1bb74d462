#pragma once
// Stream decoding whose output is bounded whatever a file claims (C++17, as every file that
// includes qpdf's headers). qpdf decodes the cross-reference and object streams it reads into
// memory whole, and a few kilobytes of Flate data can stand for gigabytes: qpdf's own Flate and
// RunLength filters are replaced by ones that stop past the bounds, and LZW (which no producer of
// object streams or XMP uses, but old producers did of page content) is left undecoded but where
// page content is measured, and decoded within the bounds there.
#include <cstddef>

namespace quorvane {

// Installs the bounded filters in qpdf, once for the process; safe to call from any thread.
void InstallBoundedStreamFilters();

// The bytes all streams decoded on this thread may give while it lives: one file's reading.
class TDecodeBudget {
 public:
  explicit TDecodeBudget(std::size_t bytes);
  ~TDecodeBudget();
  TDecodeBudget(const TDecodeBudget&) = delete;
  TDecodeBudget& operator=(const TDecodeBudget&) = delete;
};

// While one lives, the thread decodes LZW streams too, within the bounds.
class TLzwDecoding {
 public:
  TLzwDecoding();
  ~TLzwDecoding();
  TLzwDecoding(const TLzwDecoding&) = delete;
  TLzwDecoding& operator=(const TLzwDecoding&) = delete;
};

}  // namespace quorvane
