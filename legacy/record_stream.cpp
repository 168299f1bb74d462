#include "legacy/record_stream.h"

#include <algorithm>
#include <span>

#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"
#include "storage/read_deadline.h"

namespace quorvane {

std::optional<TRecord> TRecordStream::RecordAt(std::uint64_t offset, std::uint64_t end) {
  end = std::min(end, size_);
  if (offset > end || end - offset < kHeaderSize || recordsRead_ >= kMaxRecordsRead) return std::nullopt;
  ++recordsRead_;
  const std::optional<std::vector<std::uint8_t>> header = StreamBytes(stream_, offset, kHeaderSize);
  if (!header) return std::nullopt;
  const std::span<const std::uint8_t> bytes(*header);
  // The first 16 bits hold recVer in their low 4 bits and recInstance in the high 12.
  const std::uint16_t versionAndInstance = *LittleEndianAt<std::uint16_t>(bytes, 0);
  TRecord record;
  record.version = static_cast<std::uint8_t>(versionAndInstance & 0xF);
  record.instance = static_cast<std::uint16_t>(versionAndInstance >> 4);
  record.type = *LittleEndianAt<std::uint16_t>(bytes, 2);
  record.length = *LittleEndianAt<std::uint32_t>(bytes, 4);
  record.bodyOffset = offset + kHeaderSize;
  if (record.length > end - record.bodyOffset) return std::nullopt;
  return record;
}

std::optional<std::vector<std::uint8_t>> TRecordStream::BodyStart(const TRecord& record, std::size_t count) {
  if (count > record.length) return std::nullopt;
  return StreamBytes(stream_, record.bodyOffset, count);
}

std::optional<std::vector<std::uint8_t>> TRecordStream::Body(const TRecord& record, std::size_t limit) {
  if (record.length > limit) return std::nullopt;
  return BodyStart(record, record.length);
}

void ForEachChild(TRecordStream& records, const TRecord& container, const std::function<bool(const TRecord&)>& visit) {
  // Every child moves the offset on by at least a header, so the walk ends.
  std::uint64_t offset = container.bodyOffset;
  while (const std::optional<TRecord> child = records.RecordAt(offset, container.End())) {
    CheckReadDeadline();
    if (!visit(*child)) return;
    offset = child->End();
  }
}

void WalkRecords(TRecordStream& records, const TRecord& root, const std::function<TWalkStep(const TRecord&)>& visit) {
  struct TFrame {
    std::uint64_t next;  // the offset of the container's next record
    std::uint64_t end;
  };
  std::vector<TFrame> open{{root.bodyOffset, root.End()}};
  while (!open.empty()) {
    CheckReadDeadline();
    const std::optional<TRecord> record = records.RecordAt(open.back().next, open.back().end);
    if (!record) {
      open.pop_back();
      continue;
    }
    open.back().next = record->End();
    const TWalkStep step = visit(*record);
    if (step == TWalkStep::Stop) return;
    if (step == TWalkStep::Enter && record->IsContainer() && open.size() < kMaxRecordNesting) {
      open.push_back({record->bodyOffset, record->End()});
    }
  }
}

}  // namespace quorvane
