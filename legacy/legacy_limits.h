#pragma once
// The bounds the readers of legacy streams keep to, whatever the file claims about itself.
#include <cstddef>
#include <cstdint>

namespace quorvane {

// BIFF8 records: no record's body is longer than this ([MS-XLS] 2.1.4); a longer one ends the read.
constexpr std::uint16_t kMaxBiffRecordBytes = 8224;
// The most record headers one read of a workbook stream walks, globals and sheet together: a real
// workbook's globals hold a few thousand, a crafted stream of empty records costs no more than this.
constexpr std::uint32_t kMaxBiffRecords = 200'000;
// The most bytes of the shared-string table (SST and its CONTINUE records) read to find one string.
constexpr std::size_t kMaxSharedStringBytes = 1024 * 1024;

}  // namespace quorvane
