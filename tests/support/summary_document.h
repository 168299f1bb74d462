#pragma once
// The bytes of a small compound document whose summary stream holds a code page, a title and,
// when given, an author: the smallest real document the program takes into its rename list.
#include <string>

#include "tests/support/compound_file_writer.h"
#include "tests/support/property_set_builder.h"

namespace quorvane::test {

inline std::string SummaryDocument(const std::string& title, const std::string& author = "") {
  PropertySetBuilder properties;
  properties.Add(1, TypedI2(1252)).Add(2, TypedLpstr(title));
  if (!author.empty()) properties.Add(4, TypedLpstr(author));
  TCompoundFileWriter writer;
  writer.AddStream(u"\x05SummaryInformation", properties.Build());
  const auto bytes = writer.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace quorvane::test
