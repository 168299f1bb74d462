/*
 * Builds the JSON object for one path straight into the caller's string. AppendPropsLine writes
 * the braces, the path and the newline; between them AppendPathFields picks one of three bodies:
 * an error, a reason for not qualifying, or the format and the properties. The helpers put a comma
 * before their member, so they rely on the path standing first. Nothing is kept between calls,
 * which lets Props run this on several threads, each with its own string.
 */
#include "tools/props_line.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "platform/date_time.h"
#include "platform/json_text.h"
#include "summary/document_heading.h"
#include "summary/summary_reader.h"

namespace quorvane::cli {
namespace {

// The name goes out unescaped, so it must hold no quote, backslash or control character; the
// callers pass literals.
void AppendName(std::string& out, std::string_view name) {
  out += ",\"";
  out += name;
  out += "\":";
}

void AppendText(std::string& out, std::string_view name, const std::string& value) {
  AppendName(out, name);
  AppendJsonString(out, value);
}

void AppendInteger(std::string& out, int value) {
  // With a 32-bit int the longest text is "-2147483648", 11 characters, so to_chars has room and
  // its error code is not looked at.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendNumber(std::string& out, std::string_view name, std::int32_t value) {
  AppendName(out, name);
  AppendInteger(out, value);
}

// As printf's "%0<width>d": at least `width` characters, sign included, zeros after the sign.
void AppendPadded(std::string& out, int value, std::size_t width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const char* start = digits;
  // The sign uses up one place of the width: -5 at width 4 gives '-', then two zeros, then "5", so
  // "-005". A negative value needs a width of at least 1, as the unsigned count would wrap below
  // zero.
  if (value < 0) {
    out += '-';
    ++start;
    --width;
  }
  const auto length = static_cast<std::size_t>(end - start);
  // The test also guards the unsigned subtraction: 12345 at width 4 is written whole.
  if (length < width) out.append(width - length, '0');
  out.append(start, static_cast<std::size_t>(end - start));
}

// "yyyy-mm-dd hh:mm:ss", quoted.
void AppendDate(std::string& out, std::string_view name, TDateTime value) {
  AppendName(out, name);
  const DateTimeParts p = DecodeDateTime(value);
  out += '"';
  AppendPadded(out, p.year, 4);
  // Each separator goes before its part, so month 3 adds "-03" and hour 9 adds " 09".
  for (const auto& [separator, part] : {std::pair{'-', p.month}, std::pair{'-', p.day}, std::pair{' ', p.hour},
                                        std::pair{':', p.minute}, std::pair{':', p.second}}) {
    out += separator;
    AppendPadded(out, part, 2);
  }
  out += '"';
}

// The properties in the order of their names; Heading only when it was read.
void AppendProperties(std::string& out, const TSummaryInformation& info, bool heading) {
  AppendText(out, "Author", info.Author);
  AppendText(out, "Category", info.Category);
  AppendNumber(out, "CharCount", info.CharCount);
  AppendText(out, "Comments", info.Comments);
  AppendText(out, "Company", info.Company);
  AppendDate(out, "Created", info.Created);
  AppendNumber(out, "EditTime", info.EditTime);
  if (heading) AppendText(out, "Heading", info.Heading);
  AppendText(out, "Keywords", info.Keywords);
  AppendText(out, "LastAuthor", info.LastAuthor);
  AppendDate(out, "LastPrinted", info.LastPrinted);
  AppendDate(out, "LastSaved", info.LastSaved);
  AppendText(out, "Manager", info.Manager);
  AppendNumber(out, "PageCount", info.PageCount);
  AppendText(out, "RevNumber", info.RevNumber);
  AppendText(out, "Subject", info.Subject);
  AppendText(out, "Template", info.Template);
  AppendText(out, "Title", info.Title);
  AppendNumber(out, "WordCount", info.WordCount);
}

// What follows the path in its object: the properties, the reason it does not qualify, or the error
// that kept it from being read (true then).
bool AppendPathFields(std::string& out, const TListedPath& listed, bool heading, const THeadingOptions& options) {
  const std::size_t start = out.size();
  try {
    if (listed.listingError) {
      AppendText(out, "error", *listed.listingError);
      return true;
    }
    TSummaryInformation info;
    const TDocumentReading reading = ReadDocumentAndFormat(listed.path, info);
    // Not qualifying is an answer, not a failure: false keeps it out of the exit status of Props.
    if (reading.verdict != TDocumentVerdict::Qualifies) {
      out += ",\"qualifies\":false,\"reason\":";
      AppendJsonString(out, VerdictReason(reading.verdict));
      return false;
    }
    // Read before any field is appended; an EStorageError here turns the whole line into an error
    // line, without the properties already in `info`.
    if (heading) info.Heading = ReadDocumentHeading(listed.path, options);
    out += ",\"qualifies\":true,\"format\":";
    AppendJsonString(out, FormatName(reading.format));
    AppendProperties(out, info, heading);
    return false;
  } catch (const EStorageError& error) {
    // Cuts back to the end of the path member, so the error does not follow half-written fields.
    out.resize(start);
    AppendText(out, "error", error.what());
    return true;
  }
}

}  // namespace

bool AppendPropsLine(const TListedPath& listed, bool heading, const THeadingOptions& options, std::string& out) {
  out += "{\"path\":";
  AppendJsonString(out, listed.path);
  const bool failed = AppendPathFields(out, listed, heading, options);
  out += "}\n";
  return failed;
}

}  // namespace quorvane::cli
