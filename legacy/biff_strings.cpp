#include "legacy/biff_strings.h"

#include <algorithm>
#include <vector>

#include "legacy/legacy_limits.h"
#include "platform/code_page.h"
#include "platform/little_endian.h"

namespace quorvane {
namespace {

constexpr std::uint16_t kContinueRecord = 0x003C;
constexpr std::uint8_t kHighByteFlag = 0x01;
constexpr std::uint8_t kExtendedFlag = 0x04;  // fExtSt: phonetic data follows the characters
constexpr std::uint8_t kRichFlag = 0x08;      // fRichSt: formatting runs follow the characters
// The SST's own fields before its first string: cstTotal and cstUnique.
constexpr std::size_t kSstHeaderBytes = 8;

// Appends `count` characters at `at` as UTF-16LE code units.
void AppendUnits(std::u16string& units, std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count,
                 bool highByte) {
  for (std::size_t i = 0; i < count; ++i) {
    units.push_back(highByte ? static_cast<char16_t>(bytes[at + 2 * i] | (bytes[at + 2 * i + 1] << 8))
                             : static_cast<char16_t>(bytes[at + i]));
  }
}

std::string Utf8Of(const std::u16string& units) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  TCodePageDecoder utf16(kCodePageUtf16);
  return utf16.ToUtf8(bytes);
}

// The bytes of the SST and its CONTINUE records as one run, read a record at a time as the walk
// needs them, with where each CONTINUE's body starts.
class TSharedStringBytes {
 public:
  TSharedStringBytes(TBiffRecords& records, const TBiffRecord& sst)
      : records_(records), bytes_(sst.body), next_(sst.End()) {}

  // Whether `count` bytes from `at` are there (reading more records when they are not yet).
  bool Has(std::size_t at, std::size_t count) {
    while (bytes_.size() - std::min(at, bytes_.size()) < count) {
      if (!ReadNext()) return false;
    }
    return true;
  }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  // Where the record holding `at` ends (the run's end when no record follows yet).
  std::size_t SegmentEnd(std::size_t at) const {
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
    return next == starts_.end() ? bytes_.size() : *next;
  }
  bool IsSegmentStart(std::size_t at) const { return std::binary_search(starts_.begin(), starts_.end(), at); }

 private:
  bool ReadNext() {
    if (bytes_.size() >= kMaxSharedStringBytes) return false;
    const std::optional<TBiffRecord> record = records_.At(next_);
    if (!record || record->type != kContinueRecord) return false;
    next_ = record->End();
    starts_.push_back(bytes_.size());
    bytes_.insert(bytes_.end(), record->body.begin(), record->body.end());
    return true;
  }

  TBiffRecords& records_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::size_t> starts_;
  std::uint64_t next_;
};

// Walks the characters of one string from `at`, which moves past them; `units` gets them when
// given. A record boundary inside them is followed by a new flags byte. False when they end early.
bool WalkCharacters(TSharedStringBytes& run, std::size_t& at, std::size_t count, bool highByte, std::u16string* units) {
  while (count > 0) {
    if (!run.Has(at, 1)) return false;  // reads the next record when `at` is where it starts
    if (run.IsSegmentStart(at)) {
      highByte = (run.Bytes()[at] & kHighByteFlag) != 0;
      ++at;
      continue;
    }
    const std::size_t unit = highByte ? 2 : 1;
    if (!run.Has(at, unit)) return false;
    const std::size_t fit = std::min(count, (run.SegmentEnd(at) - at) / unit);
    if (fit == 0) return false;  // half a character before a boundary
    if (units != nullptr) AppendUnits(*units, run.Bytes(), at, fit, highByte);
    at += fit * unit;
    count -= fit;
  }
  return true;
}

}  // namespace

std::optional<std::string> BiffString(std::span<const std::uint8_t> body, std::size_t offset, bool shortCount) {
  std::optional<std::uint16_t> count = LittleEndianAt<std::uint16_t>(body, offset);
  if (shortCount) {
    const std::optional<std::uint8_t> shortValue = LittleEndianAt<std::uint8_t>(body, offset);
    count = shortValue ? std::optional<std::uint16_t>(*shortValue) : std::nullopt;
  }
  const std::size_t flagsAt = offset + (shortCount ? 1 : 2);
  const std::optional<std::uint8_t> flags = LittleEndianAt<std::uint8_t>(body, flagsAt);
  if (!count || !flags) return std::nullopt;
  const bool highByte = (*flags & kHighByteFlag) != 0;
  const std::size_t at = flagsAt + 1;
  const std::size_t fit = std::min<std::size_t>(*count, (body.size() - at) / (highByte ? 2 : 1));
  std::u16string units;
  AppendUnits(units, body, at, fit, highByte);
  return Utf8Of(units);
}

std::optional<std::string> BiffSharedString(TBiffRecords& records, const TBiffRecord& sst, std::uint32_t index) {
  TSharedStringBytes run(records, sst);
  std::size_t at = kSstHeaderBytes;
  for (std::uint32_t current = 0;; ++current) {
    if (!run.Has(at, 3)) return std::nullopt;
    const std::uint16_t count = *LittleEndianAt<std::uint16_t>(run.Bytes(), at);
    const std::uint8_t flags = run.Bytes()[at + 2];
    at += 3;
    std::uint32_t runs = 0;
    std::uint32_t extended = 0;
    if ((flags & kRichFlag) != 0) {
      if (!run.Has(at, 2)) return std::nullopt;
      runs = *LittleEndianAt<std::uint16_t>(run.Bytes(), at);
      at += 2;
    }
    if ((flags & kExtendedFlag) != 0) {
      if (!run.Has(at, 4)) return std::nullopt;
      extended = *LittleEndianAt<std::uint32_t>(run.Bytes(), at);
      at += 4;
    }
    std::u16string units;
    if (!WalkCharacters(run, at, count, (flags & kHighByteFlag) != 0, current == index ? &units : nullptr))
      return std::nullopt;
    if (current == index) return Utf8Of(units);
    // The formatting runs (4 bytes each) and phonetic data come after the characters.
    const std::uint64_t trailing = std::uint64_t{runs} * 4 + extended;
    if (trailing > kMaxSharedStringBytes || !run.Has(at, static_cast<std::size_t>(trailing))) return std::nullopt;
    at += static_cast<std::size_t>(trailing);
  }
}

}  // namespace quorvane
