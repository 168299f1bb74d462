/*
 * Turns each item of the settings into one part of the name, trying its alternatives from left to
 * right until one gives a value, and puts the outcome into words. An alternative is looked up,
 * cleaned and, for some fields, screened; those that fail on the way are kept with their reason.
 * Parts follow the order of the settings, and an item that gives nothing still has its part.
 */
#include "naming/name_sources.h"

#include "naming/field_values.h"
#include "naming/value_cleaning.h"

namespace quorvane {
namespace {

std::string TrimmedSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string ReasonInWords(TPassReason reason) {
  switch (reason) {
    case TPassReason::Placeholder:
      return "a placeholder";
    case TPassReason::FileName:
      return "a file name";
    case TPassReason::Empty:
      break;
  }
  return "empty";
}

}  // namespace

std::vector<std::string> ItemLabels(std::string_view item) {
  std::vector<std::string> labels;
  for (;;) {
    const std::size_t bar = item.find('|');
    // Without a further bar, npos makes substr take the whole rest, so "Title | Heading" gives two
    // labels and an empty item gives one empty label.
    labels.push_back(TrimmedSpaces(item.substr(0, bar)));
    if (bar == std::string_view::npos) return labels;
    item.remove_prefix(bar + 1);
  }
}

std::string JoinedItem(const std::vector<std::string>& labels) {
  std::string item;
  for (const std::string& label : labels) item += (item.empty() ? "" : " | ") + label;
  return item;
}

TNameSources NameSources(const TNamingSettings& settings, const TSummaryInformation& info) {
  TNameSources sources;
  for (const std::string& item : settings.Labels) {
    TNamePart part;
    part.item = item;
    for (const std::string& label : ItemLabels(item)) {
      const std::optional<std::string> field = FieldValue(label, info, settings.IsoDates);
      // An unknown label leaves no trace in the part, unlike an empty value, which is recorded.
      if (!field) continue;
      const std::string value = CleanValue(*field);
      if (value.empty()) {
        part.passed.push_back({label, "", TPassReason::Empty});
        continue;
      }
      if (settings.PassOverPlaceholders && IsScreenedField(label)) {
        TScreenedValue screened = ScreenValue(value);
        if (screened.passed) {
          // Records the cleaned text, because ScreenValue returns an empty one for a value it
          // passes over.
          part.passed.push_back({label, value, *screened.passed});
          continue;
        }
        // Screening can shorten a value it accepts: "Microsoft Word - Annual report" becomes
        // "Annual report".
        part.value = std::move(screened.value);
      } else {
        part.value = value;
      }
      part.label = label;
      break;
    }
    sources.push_back(std::move(part));
  }
  return sources;
}

std::string DescribeNameSources(const TNameSources& sources) {
  std::string text;
  for (const TNamePart& part : sources) {
    if (!text.empty()) text += '\n';
    // An empty label means no alternative gave a value, so the item's own text is shown, as in
    // "Title | Heading: nothing".
    text += part.label.empty() ? part.item + ": nothing" : part.label + ": " + part.value;
    std::string passed;
    for (const TPassedValue& value : part.passed) {
      if (!passed.empty()) passed += "; ";
      passed += value.reason == TPassReason::Empty
                    ? value.label + " is empty"
                    : value.label + " \"" + value.value + "\" passed over: " + ReasonInWords(value.reason);
    }
    if (!passed.empty()) text += " (" + passed + ")";
  }
  return text;
}

}  // namespace quorvane
