#pragma once
// The records of a BIFF8 workbook stream ([MS-XLS] 2.1.4): a 16-bit type, a 16-bit length and the
// body. Each header is checked against the stream before its body is read.
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/structured_storage.h"

namespace quorvane {

struct TBiffRecord {
  static constexpr std::uint64_t kHeaderBytes = 4;

  std::uint16_t type = 0;
  std::uint16_t length = 0;
  std::uint64_t offset = 0;        // of the header in the stream
  std::vector<std::uint8_t> body;  // read only when asked for

  std::uint64_t End() const { return offset + kHeaderBytes + length; }
};

class TBiffRecords {
 public:
  explicit TBiffRecords(TStorageStream& stream) : stream_(stream) {}

  // The record whose header starts at `offset`, its body read when `withBody`; nothing when its
  // header or body does not lie wholly inside the stream, its length passes kMaxBiffRecordBytes, the
  // stream's chain breaks inside what is read, or kMaxBiffRecords headers were read already.
  std::optional<TBiffRecord> At(std::uint64_t offset, bool withBody = true);
  // Reads the body of a record found without it; false when the stream's chain breaks inside it.
  bool ReadBody(TBiffRecord& record);

 private:
  TStorageStream& stream_;
  std::uint32_t recordsRead_ = 0;
};

}  // namespace quorvane
