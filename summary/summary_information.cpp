/*
 * Turns raw property values into the fields of the summary record. SetProperty picks the field by
 * identifier and kind, sending dates through FileTimeToDateTime and the editing time through
 * EditTimeFromFileTime.
 */
#include "summary/summary_information.h"

#include <algorithm>
#include <limits>

#include "platform/little_endian.h"

namespace quorvane {

// Must be set before the one-argument LoadSummaryInfo is called, which dereferences it.
TSummaryInformation* SummaryInfo = nullptr;

namespace {

// A FILETIME tick is 100 ns, so a minute is 60 times 10,000,000 ticks.
constexpr TFileTime kTicksPerMinute = 600'000'000;

}  // namespace

TDateTime FileTimeToDateTime(TFileTime time) {
  TFileTime local = 0;
  std::uint32_t dos = 0;
  TDateTime result = 0;
  // Each step needs the output of the one before, so the first failure stops the chain.
  if (!FileTimeToLocalFileTime(time, local) || !FileTimeToDosDateTime(local, dos) ||
      !DosDateTimeToDateTime(dos, result)) {
    return 0;
  }
  return result;
}

std::int32_t EditTimeFromFileTime(TFileTime duration) {
  // Whole minutes, rounded down: 5,999,999,999 ticks give 9.
  const TFileTime minutes = duration / kTicksPerMinute;
  constexpr auto kMax = static_cast<TFileTime>(std::numeric_limits<std::int32_t>::max());
  // Clamped before the cast, which would otherwise cut off high bits.
  return static_cast<std::int32_t>(minutes < kMax ? minutes : kMax);
}

void TSummaryInformation::Clear() { *this = TSummaryInformation(); }

void TSummaryInformation::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TSummaryInformation*>(&source)) {
    *this = *other;
    return;
  }
  TPersistent::Assign(source);
}

void TSummaryInformation::SetProperty(std::uint32_t id, TPropertyKind kind, std::span<const std::uint8_t> value) {
  // The order in these three tables is the identifier order, since the index is the identifier
  // minus the first of its range: 2 is Title, 9 is RevNumber, 12 is Created, 16 is CharCount.
  std::string* const texts[] = {&Title, &Subject, &Author, &Keywords, &Comments, &Template, &LastAuthor, &RevNumber};
  TDateTime* const dates[] = {&LastPrinted, &Created, &LastSaved};
  std::int32_t* const counts[] = {&PageCount, &WordCount, &CharCount};
  if (id >= 2 && id <= 9 && kind == TPropertyKind::Text) {
    *texts[id - 2] = std::string(value.begin(), std::find(value.begin(), value.end(), std::uint8_t{0}));
  } else if (id == 10 && kind == TPropertyKind::FileTime) {
    // A value too short for its type leaves the field as it was.
    if (const auto time = LittleEndianAt<TFileTime>(value, 0)) EditTime = EditTimeFromFileTime(*time);
  } else if (id >= 11 && id <= 13 && kind == TPropertyKind::FileTime) {
    if (const auto time = LittleEndianAt<TFileTime>(value, 0)) *dates[id - 11] = FileTimeToDateTime(*time);
  } else if (id >= 14 && id <= 16 && kind == TPropertyKind::Int32) {
    if (const auto count = LittleEndianAt<std::uint32_t>(value, 0))
      *counts[id - 14] = static_cast<std::int32_t>(*count);
  }
}

}  // namespace quorvane
