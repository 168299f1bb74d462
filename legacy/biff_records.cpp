/*
 * Reads one record at a given offset, its header first and its body only on request, and gives
 * nullopt when the record cannot be had whole.
 */
#include "legacy/biff_records.h"

#include <span>

#include "legacy/legacy_limits.h"
#include "legacy/stream_bytes.h"
#include "platform/little_endian.h"

namespace quorvane {

std::optional<TBiffRecord> TBiffRecords::At(std::uint64_t offset, bool withBody) {
  // Failed reads count too, so a caller following offsets in a loop comes to an end.
  if (recordsRead_ >= kMaxBiffRecords) return std::nullopt;
  ++recordsRead_;
  const auto header = StreamBytes(stream_, offset, TBiffRecord::kHeaderBytes);
  if (!header) return std::nullopt;
  const std::span<const std::uint8_t> bytes(*header);
  TBiffRecord record{*LittleEndianAt<std::uint16_t>(bytes, 0), *LittleEndianAt<std::uint16_t>(bytes, 2), offset, {}};
  const std::uint64_t size = stream_.Size();
  // The offset is compared first so that the subtraction cannot wrap: size 100 and offset 90 leave
  // 10 bytes, and a record spanning 12 is refused.
  if (record.length > kMaxBiffRecordBytes || offset > size || size - offset < record.End() - offset)
    return std::nullopt;
  if (withBody && !ReadBody(record)) return std::nullopt;
  return record;
}

bool TBiffRecords::ReadBody(TBiffRecord& record) {
  auto body = StreamBytes(stream_, record.offset + TBiffRecord::kHeaderBytes, record.length);
  if (!body) return false;
  record.body = std::move(*body);
  return true;
}

}  // namespace quorvane
