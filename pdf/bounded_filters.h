#pragma once
// Stream decoding whose output is bounded whatever a file claims (C++17, as every file that
// includes qpdf's headers). qpdf decodes the cross-reference and object streams it reads into
// memory whole, and a few kilobytes of Flate data can stand for gigabytes: qpdf's own Flate and
// RunLength filters are replaced by ones that stop past the bounds, and LZW (whose streams can grow
// by thousands of times, and which no producer of object streams or XMP uses) is left undecoded.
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

}  // namespace quorvane
