#include "naming/new_name.h"

#include <algorithm>

#include "naming/field_values.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

bool IsControlCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

// A value as it may stand in a name: each run of control characters becomes one space, so a title
// over two lines stays one name, and spaces and control characters (codes 0 to 32) around it go.
std::string CleanValue(const std::string& value) {
  std::string spaced;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!IsControlCharacter(value[i])) {
      spaced += value[i];
    } else if (i == 0 || !IsControlCharacter(value[i - 1])) {
      spaced += ' ';
    }
  }
  const auto keep = [](char c) { return static_cast<unsigned char>(c) > 32; };
  const auto first = std::find_if(spaced.begin(), spaced.end(), keep);
  const auto last = std::find_if(spaced.rbegin(), spaced.rend(), keep).base();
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
    const std::string value = CleanValue(FieldValue(label, info, settings.IsoDates).value_or(""));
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
