// quorvane-cli props FILE...: what each document would contribute to a new name.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/folder_listing.h"
#include "platform/json_text.h"
#include "platform/ordered_work.h"
#include "summary/document_heading.h"
#include "summary/summary_reader.h"
#include "tools/cli_commands.h"
#include "tools/cli_options.h"

namespace quorvane::cli {
namespace {

std::string JsonDate(TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  char text[32];
  std::snprintf(text, sizeof text, "\"%04d-%02d-%02d %02d:%02d:%02d\"", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return text;
}

// The properties in the order of their names; Heading only when it was read.
std::string JsonProperties(const TSummaryInformation& info, bool heading) {
  const auto text = [](const char* name, const std::string& value) {
    return std::string(",\"") + name + "\":" + JsonString(value);
  };
  const auto number = [](const char* name, std::int32_t value) {
    return std::string(",\"") + name + "\":" + std::to_string(value);
  };
  const auto date = [](const char* name, TDateTime value) {
    return std::string(",\"") + name + "\":" + JsonDate(value);
  };
  return text("Author", info.Author) + text("Category", info.Category) + number("CharCount", info.CharCount) +
         text("Comments", info.Comments) + text("Company", info.Company) + date("Created", info.Created) +
         number("EditTime", info.EditTime) + (heading ? text("Heading", info.Heading) : std::string()) +
         text("Keywords", info.Keywords) + text("LastAuthor", info.LastAuthor) + date("LastPrinted", info.LastPrinted) +
         date("LastSaved", info.LastSaved) + text("Manager", info.Manager) + number("PageCount", info.PageCount) +
         text("RevNumber", info.RevNumber) + text("Subject", info.Subject) + text("Template", info.Template) +
         text("Title", info.Title) + number("WordCount", info.WordCount);
}

// What follows the path in its object: the properties, the reason it does not qualify, or the error
// that kept it from being read (which sets `failed`).
std::string PathFields(const TListedPath& listed, bool heading, const THeadingOptions& options, bool& failed) {
  try {
    if (listed.listingError) {
      failed = true;
      return ",\"error\":" + JsonString(*listed.listingError);
    }
    TSummaryInformation info;
    const TDocumentReading reading = ReadDocumentAndFormat(listed.path, info);
    if (reading.verdict != TDocumentVerdict::Qualifies) {
      return ",\"qualifies\":false,\"reason\":" + JsonString(VerdictReason(reading.verdict));
    }
    if (heading) info.Heading = ReadDocumentHeading(listed.path, options);
    return ",\"qualifies\":true,\"format\":" + JsonString(FormatName(reading.format)) + JsonProperties(info, heading);
  } catch (const EStorageError& error) {
    failed = true;
    return ",\"error\":" + JsonString(error.what());
  }
}

struct TPathLine {
  std::string text;
  bool failed = false;
};

}  // namespace

TExitStatus Props(const TCliRequest& request) {
  bool anyFailed = false;
  const std::vector<TListedPath> paths = ListPaths(request.paths, request.recursive);
  // Documents are read on several threads; their lines come out in the order of the paths.
  ProduceInOrder(
      paths.size(), WorkerCount(),
      [&paths, &request](std::size_t item) {
        TPathLine line;
        line.text = "{\"path\":" + JsonString(paths[item].path) +
                    PathFields(paths[item], request.heading, request.headingOptions, line.failed) + "}\n";
        return line;
      },
      [&anyFailed](std::size_t, const TPathLine& line) {
        anyFailed = anyFailed || line.failed;
        std::fputs(line.text.c_str(), stdout);
        std::fflush(stdout);
      });
  return anyFailed ? TExitStatus::SomeFailed : TExitStatus::Success;
}

}  // namespace quorvane::cli
