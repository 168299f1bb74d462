#pragma once
// The bytes of a PDF as qpdf's side of the room reads them. The files that include qpdf's headers
// are compiled as C++17 (see CMakeLists.txt), so this header keeps to C++17 too.
#include <cstddef>
#include <cstdint>

namespace quorvane {

class TPdfBytes {
 public:
  virtual ~TPdfBytes() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies up to `length` bytes from `offset` into `out`; fewer only at the end. May raise.
  virtual std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t length) = 0;
};

}  // namespace quorvane
