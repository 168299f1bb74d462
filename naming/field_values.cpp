/*
 * Turns a document's summary information into text, one labelled field at a time. A single table
 * pairs each label with a small reader function; FieldLabels lists its labels and FieldValue looks
 * one up and runs its reader. Dates and editing time pass through the two formatters here, which
 * give empty text for an unset value.
 */
#include "naming/field_values.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "naming/heading_field.h"

namespace quorvane {
namespace {

using TInfo = TSummaryInformation;
using TFieldReader = std::string (*)(const TInfo&, bool isoDates);

constexpr std::int32_t kMinutesPerHour = 60;

// The order here is the order FieldLabels returns. Counts go straight through to_string, so a
// count of zero reads "0", not empty text as a zero date or duration does.
const std::pair<std::string_view, TFieldReader> kFields[] = {
    {"Title", [](const TInfo& i, bool) { return i.Title; }},
    {kHeadingLabel, [](const TInfo& i, bool) { return i.Heading; }},
    {"Subject", [](const TInfo& i, bool) { return i.Subject; }},
    {"Author", [](const TInfo& i, bool) { return i.Author; }},
    {"Keywords", [](const TInfo& i, bool) { return i.Keywords; }},
    {"Comment", [](const TInfo& i, bool) { return i.Comments; }},
    {"Template", [](const TInfo& i, bool) { return i.Template; }},
    {"Last Author", [](const TInfo& i, bool) { return i.LastAuthor; }},
    {"Revision Number", [](const TInfo& i, bool) { return i.RevNumber; }},
    {"Edit DateTime", [](const TInfo& i, bool) { return FormatEditDuration(i.EditTime); }},
    {"Last Printed DateTime", [](const TInfo& i, bool iso) { return FormatNameDateTime(i.LastPrinted, iso); }},
    {"Create DateTime", [](const TInfo& i, bool iso) { return FormatNameDateTime(i.Created, iso); }},
    {"Last Save DateTime", [](const TInfo& i, bool iso) { return FormatNameDateTime(i.LastSaved, iso); }},
    {"Page Count", [](const TInfo& i, bool) { return std::to_string(i.PageCount); }},
    {"Word Count", [](const TInfo& i, bool) { return std::to_string(i.WordCount); }},
    {"Character Count", [](const TInfo& i, bool) { return std::to_string(i.CharCount); }},
    {"Category", [](const TInfo& i, bool) { return i.Category; }},
    {"Manager", [](const TInfo& i, bool) { return i.Manager; }},
    {"Company", [](const TInfo& i, bool) { return i.Company; }},
};

}  // namespace

std::string FormatNameDateTime(TDateTime value, bool isoDates) {
  // Zero stands for no date, so it must be caught before decoding or it would come out as a real
  // day.
  if (value == 0) return "";
  const DateTimeParts p = DecodeDateTime(value);
  char text[32];
  if (isoDates) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d", p.year, p.month, p.day, p.hour, p.minute);
  } else {
    std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d-%02d", p.day, p.month, p.year, p.hour, p.minute);
  }
  return text;
}

std::string FormatEditDuration(std::int32_t minutes) {
  // Negative durations are treated like zero.
  if (minutes <= 0) return "";
  if (minutes < kMinutesPerHour) return std::to_string(minutes) + "m";
  char text[32];
  // Hours never roll over into days: 59 gives "59m", 60 gives "1h00m" and 1500 gives "25h00m".
  std::snprintf(text, sizeof text, "%dh%02dm", minutes / kMinutesPerHour, minutes % kMinutesPerHour);
  return text;
}

std::vector<std::string_view> FieldLabels() {
  std::vector<std::string_view> labels;
  for (const auto& field : kFields) labels.push_back(field.first);
  return labels;
}

// The label must match exactly, including case. Nothing means an unknown label, while an empty
// string means a known field without a value.
std::optional<std::string> FieldValue(const std::string& label, const TSummaryInformation& info, bool isoDates) {
  for (const auto& [name, read] : kFields) {
    if (name == label) return read(info, isoDates);
  }
  return std::nullopt;
}

}  // namespace quorvane
