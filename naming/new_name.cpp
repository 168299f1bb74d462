#include "naming/new_name.h"

#include <algorithm>

#include "naming/field_values.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

// Spaces and control characters (codes 0 to 32) around a value carry no meaning in a name.
std::string TrimControlAndSpace(const std::string& value) {
  const auto keep = [](char c) { return static_cast<unsigned char>(c) > 32; };
  const auto first = std::find_if(value.begin(), value.end(), keep);
  const auto last = std::find_if(value.rbegin(), value.rend(), keep).base();
  return first < last ? std::string(first, last) : std::string();
}

// The characters that no file name of the documents' world may hold, replaced in this order.
void ReplaceForbiddenCharacters(std::string& name) {
  for (const char forbidden : {'\\', '/', ':', '*', '"', '?', '<', '>', '|'}) {
    std::replace(name.begin(), name.end(), forbidden, '_');
  }
}

}  // namespace

std::string GatherName(const TNamingSettings& settings, const TSummaryInformation& info) {
  const std::string& delimiter = settings.Delimiter;
  std::string name;
  if (!settings.Prefix.empty()) name = settings.Prefix + delimiter;
  for (const std::string& label : settings.Labels) {
    const std::string value = TrimControlAndSpace(FieldValue(label, info).value_or(""));
    if (!value.empty()) name += value + delimiter;
  }
  if (!settings.Suffix.empty()) {
    // What was gathered already ends with one delimiter, which is the one before the suffix.
    name += settings.Suffix;
  } else {
    name.resize(name.size() >= delimiter.size() ? name.size() - delimiter.size() : 0);
  }
  ReplaceForbiddenCharacters(name);
  return name.empty() ? "A New Filename" : name;
}

std::string BuildNewName(const std::string& source, const TNamingSettings& settings, const TSummaryInformation& info,
                         TNameNumbering& numbering) {
  const std::string name = GatherName(settings, info);
  if (!settings.AutoIncrement) return name;
  const std::string stem = ExtractFilePath(source) + name + settings.Delimiter;
  return name + settings.Delimiter + std::to_string(numbering.FirstFreeNumber(stem, ExtractFileExt(source)));
}

}  // namespace quorvane
