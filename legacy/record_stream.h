#pragma once
// The records of PowerPoint 97 streams and of the Office drawings inside them. Each starts with
// the same 8-byte header ([MS-PPT] 2.3.1 RecordHeader, [MS-ODRAW] 2.2.1 OfficeArtRecordHeader),
// and a container's body is a run of records. Records are read from the stream one header at a
// time, so a large container costs only the headers walked; each is checked to lie wholly inside
// the container it is read from before it is used.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "storage/structured_storage.h"

namespace quorvane {

struct TRecord {
  static constexpr std::uint8_t kContainerVersion = 0xF;

  std::uint8_t version = 0;      // recVer (4 bits): kContainerVersion for a container
  std::uint16_t instance = 0;    // recInstance (12 bits)
  std::uint16_t type = 0;        // recType
  std::uint32_t length = 0;      // recLen: the body's size in bytes
  std::uint64_t bodyOffset = 0;  // where the body starts in the stream

  // Never wraps: a record is only made when its body ends inside the stream.
  std::uint64_t End() const { return bodyOffset + length; }
  bool IsContainer() const { return version == kContainerVersion; }
};

class TRecordStream {
 public:
  static constexpr std::size_t kHeaderSize = 8;
  // The most record headers read from one stream: a document's reader needs a few thousand, a
  // crafted stream of tiny records never costs more than this many reads.
  static constexpr std::uint32_t kMaxRecordsRead = 200'000;

  explicit TRecordStream(TStorageStream& stream) : stream_(stream), size_(stream.Size()) {}

  std::uint64_t Size() const { return size_; }
  // The record whose header starts at `offset`, when header and body both end at or before `end`
  // (and the stream's end); nothing otherwise, and nothing once kMaxRecordsRead headers were read.
  std::optional<TRecord> RecordAt(std::uint64_t offset, std::uint64_t end);
  std::optional<TRecord> RecordAt(std::uint64_t offset) { return RecordAt(offset, size_); }
  // The first `count` bytes of the record's body; nothing when the body is shorter or they cannot
  // all be read (the stream's chain breaks before their end).
  std::optional<std::vector<std::uint8_t>> BodyStart(const TRecord& record, std::size_t count);
  // The whole body; nothing when it is longer than `limit` or cannot all be read.
  std::optional<std::vector<std::uint8_t>> Body(const TRecord& record, std::size_t limit);

 private:
  TStorageStream& stream_;
  std::uint64_t size_;
  std::uint32_t recordsRead_ = 0;
};

// Calls `visit` for each direct child of `container` in order, until it returns false, the
// container ends, or a child does not fit in what is left of it.
void ForEachChild(TRecordStream& records, const TRecord& container, const std::function<bool(const TRecord&)>& visit);

// What a depth-first walk does after visiting a record.
enum class TWalkStep { Enter, Pass, Stop };

// The most containers a walk is inside at once: deeper ones are passed over, never entered.
inline constexpr std::size_t kMaxRecordNesting = 32;

// Visits the records below `root` depth first, in stream order, each before its children. A
// container whose visit says Enter is walked into; Pass goes on with the next record and Stop ends
// the walk. Kept on an explicit stack of at most kMaxRecordNesting containers.
void WalkRecords(TRecordStream& records, const TRecord& root, const std::function<TWalkStep(const TRecord&)>& visit);

}  // namespace quorvane
