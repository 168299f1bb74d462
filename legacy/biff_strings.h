#pragma once
// The strings of BIFF8 records ([MS-XLS] 2.5.293 to 2.5.296): a character count, a flags byte whose
// low bit says two bytes a character (UTF-16LE) rather than one (the low byte of each UTF-16 code
// unit), then the characters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "legacy/biff_records.h"

namespace quorvane {

// The string at `offset` of a record's body as UTF-8: its count is 8 bits wide for a
// ShortXLUnicodeString (`shortCount`), else 16. Characters the body cuts off are left out; nullopt
// when the count or flags lie outside it.
std::optional<std::string> BiffString(std::span<const std::uint8_t> body, std::size_t offset, bool shortCount);

// The text of string `index` (from 0) of the shared-string table whose SST record is `sst`, read
// through the CONTINUE records that follow it (a string's characters may go on in the next one,
// which then starts with a new flags byte) no further than kMaxSharedStringBytes; nullopt when the
// table does not hold that string within the bound.
std::optional<std::string> BiffSharedString(TBiffRecords& records, const TBiffRecord& sst, std::uint32_t index);

}  // namespace quorvane
