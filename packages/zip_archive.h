#pragma once
// The entries of a zip, read through libzip from a byte source: one open file serves the
// signature test and the whole read, and the fuzzer needs no disk.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "storage/byte_source.h"

namespace quorvane {

class TZipArchive {
 public:
  // Raises EStorageError (kCorrupt, naming what is wrong) when the central directory cannot be
  // read, and the source's own error when the file cannot be read. libzip checks the directory
  // against the file's size, so what the archive holds in memory is bounded by the file.
  explicit TZipArchive(std::shared_ptr<ByteSource> source);
  ~TZipArchive();
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  // Whether an entry has exactly this name.
  bool Has(const std::string& name) const;
  // The whole content of the entry of exactly this name, nullopt when there is none. Raises
  // EStorageError when the entry cannot be inflated (damaged, encrypted, unknown method, wrong CRC)
  // or inflates to more than `limit` bytes; never holds more than `limit` + one piece in memory.
  std::optional<std::string> Read(const std::string& name, std::size_t limit);

  // Hands the first `limit` bytes of the entry of exactly this name to `onPiece`, a piece at a time,
  // until it returns false; `last` is true for the piece that ends the entry within the limit, so a
  // piece cut by the limit never says the entry is complete. False when there is no such entry.
  // Raises EStorageError as Read does when the entry cannot be inflated.
  using TPieceSink = std::function<bool(std::span<const char> piece, bool last)>;
  bool ReadPieces(const std::string& name, std::size_t limit, const TPieceSink& onPiece);

 private:
  struct TSourceState;
  void RethrowSourceError();

  std::unique_ptr<TSourceState> state_;
  void* archive_ = nullptr;  // zip_t
};

}  // namespace quorvane
