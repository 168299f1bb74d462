/*
 * Turns a document's summary properties into the texts a new name is built from. FieldValue looks
 * the label up in one table and calls the reader stored beside it; the date readers go through
 * FormatNameDateTime. The texts are not trimmed or cleared of forbidden characters here, which is
 * left to GatherName.
 */
#include "naming/field_values.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace quorvane {
namespace {

using TInfo = TSummaryInformation;
using TFieldReader = std::string (*)(const TInfo&);

// The labels in the naming settings must match these texts letter for letter. If one is changed
// here alone, its field silently drops out of the names.
const std::pair<std::string_view, TFieldReader> kFields[] = {
    {"Title", [](const TInfo& i) { return i.Title; }},
    {"Subject", [](const TInfo& i) { return i.Subject; }},
    {"Author", [](const TInfo& i) { return i.Author; }},
    {"Keywords", [](const TInfo& i) { return i.Keywords; }},
    {"Comment", [](const TInfo& i) { return i.Comments; }},
    {"Template", [](const TInfo& i) { return i.Template; }},
    {"Last Author", [](const TInfo& i) { return i.LastAuthor; }},
    {"Revision Number", [](const TInfo& i) { return i.RevNumber; }},
    // The editing time is kept as a whole number that reads as a day count.
    {"Edit DateTime", [](const TInfo& i) { return FormatNameDateTime(i.EditTime); }},
    {"Last Printed DateTime", [](const TInfo& i) { return FormatNameDateTime(i.LastPrinted); }},
    {"Create DateTime", [](const TInfo& i) { return FormatNameDateTime(i.Created); }},
    {"Last Save DateTime", [](const TInfo& i) { return FormatNameDateTime(i.LastSaved); }},
    {"Page Count", [](const TInfo& i) { return std::to_string(i.PageCount); }},
    {"Word Count", [](const TInfo& i) { return std::to_string(i.WordCount); }},
    {"Character Count", [](const TInfo& i) { return std::to_string(i.CharCount); }},
    {"Category", [](const TInfo& i) { return i.Category; }},
    {"Manager", [](const TInfo& i) { return i.Manager; }},
    {"Company", [](const TInfo& i) { return i.Company; }},
};

}  // namespace

std::string FormatNameDateTime(TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  char text[32];
  // A colon between hour and minute would be turned into an underscore by GatherName; the hyphen
  // survives. The value 2 gives "01-01-1900 00-00".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d-%02d", p.day, p.month, p.year, p.hour, p.minute);
  return text;
}

std::optional<std::string> FieldValue(const std::string& label, const TSummaryInformation& info) {
  for (const auto& [name, read] : kFields) {
    if (name == label) return read(info);
  }
  // Sets an unknown label, such as "title" in lower case, apart from a known field that is empty.
  // GatherName skips both.
  return std::nullopt;
}

}  // namespace quorvane
