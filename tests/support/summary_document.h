#pragma once
// The bytes of small compound documents whose summary stream holds the given properties: the
// smallest real documents the program takes into its rename list.
#include <cstdint>
#include <string>

#include "platform/file_time.h"
#include "tests/support/compound_file_writer.h"
#include "tests/support/property_set_builder.h"

namespace quorvane::test {

inline std::string SummaryDocument(const PropertySetBuilder& properties) {
  TCompoundFileWriter writer;
  writer.AddStream(u"\x05SummaryInformation", properties.Build());
  const auto bytes = writer.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

// A code page, a title and, when given, an author.
inline std::string SummaryDocument(const std::string& title, const std::string& author = "") {
  PropertySetBuilder properties;
  properties.Add(1, TypedI2(1252)).Add(2, TypedLpstr(title));
  if (!author.empty()) properties.Add(4, TypedLpstr(author));
  return SummaryDocument(properties);
}

// A title, a creation time and the total editing time in minutes.
inline std::string DatedSummaryDocument(const std::string& title, TFileTime created, std::uint64_t editMinutes) {
  constexpr std::uint64_t kTicksPerMinute = 600'000'000;
  PropertySetBuilder properties;
  properties.Add(1, TypedI2(1252)).Add(2, TypedLpstr(title));
  properties.Add(10, TypedFileTime(editMinutes * kTicksPerMinute)).Add(12, TypedFileTime(created));
  return SummaryDocument(properties);
}

}  // namespace quorvane::test
