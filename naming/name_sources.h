#pragma once
// Which field gave each part of a name, and which values were passed over on the way: an item of
// the name is one field label or alternatives ("Title | Heading"), and the first alternative that
// gives a value gives the part.
#include <string>
#include <string_view>
#include <vector>

#include "naming/naming_settings.h"
#include "naming/placeholder_values.h"
#include "summary/summary_information.h"

namespace quorvane {

// The labels of an item, split at "|" and trimmed of the spaces around them.
std::vector<std::string> ItemLabels(std::string_view item);
// The labels as one item: joined with " | ", as the window shows it.
std::string JoinedItem(const std::vector<std::string>& labels);

// A value an item tried and passed over: its field, the value as the document holds it (on one
// line, without invisible characters), and why.
struct TPassedValue {
  std::string label;
  std::string value;
  TPassReason reason;
  bool operator==(const TPassedValue&) const = default;
};
// One item of the name: the label that gave it ("" when none did), its value as it goes into the
// name ("" when none did), and the alternatives passed over before it.
struct TNamePart {
  std::string item;
  std::string label;
  std::string value;
  std::vector<TPassedValue> passed;
  bool operator==(const TNamePart&) const = default;
};
using TNameSources = std::vector<TNamePart>;

// The parts of the name the settings make of the document's properties, with what was passed over.
// A value counts as none when it is empty once cleaned or, with PassOverPlaceholders, when it is a
// Title, Subject or Heading that the placeholder rules pass over. Unknown labels give nothing.
TNameSources NameSources(const TNamingSettings& settings, const TSummaryInformation& info);

// The same in words, for the window: `Heading: Is Boost Broken? (Title "PowerPoint Presentation"
// passed over: a placeholder)`, one line per item; "" when the settings choose no field.
std::string DescribeNameSources(const TNameSources& sources);

}  // namespace quorvane
