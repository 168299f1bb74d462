#pragma once
// Where a PDF's bytes are: a file (read as the libraries need it, never whole into memory) or a
// buffer in memory (a copy made on the way, a fuzzer's input). C++17, for the files that include
// qpdf's headers.
#include <cstddef>
#include <string>

namespace quorvane {

struct TPdfSource {
  static TPdfSource File(std::string fileName) { return {std::move(fileName), nullptr, 0}; }
  static TPdfSource Memory(const char* bytes, std::size_t size) { return {{}, bytes, size}; }

  bool InMemory() const { return bytes != nullptr; }

  std::string fileName;
  const char* bytes = nullptr;  // when not null, the PDF is these `size` bytes
  std::size_t size = 0;
};

}  // namespace quorvane
