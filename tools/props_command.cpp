// quorvane-cli props FILE...: what each document would contribute to a new name.
#include <cstdio>
#include <string>

#include "platform/date_time.h"
#include "summary/summary_reader.h"
#include "tools/cli_commands.h"
#include "tools/json_text.h"

namespace quorvane::cli {
namespace {

std::string JsonDate(TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  char text[32];
  std::snprintf(text, sizeof text, "\"%04d-%02d-%02d %02d:%02d:%02d\"", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return text;
}

std::string JsonProperties(const TSummaryInformation& info) {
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
         number("EditTime", info.EditTime) + text("Keywords", info.Keywords) + text("LastAuthor", info.LastAuthor) +
         date("LastPrinted", info.LastPrinted) + date("LastSaved", info.LastSaved) + text("Manager", info.Manager) +
         number("PageCount", info.PageCount) + text("RevNumber", info.RevNumber) + text("Subject", info.Subject) +
         text("Template", info.Template) + text("Title", info.Title) + number("WordCount", info.WordCount);
}

}  // namespace

int Props(const Arguments& paths) {
  if (paths.empty()) {
    std::fputs("usage: quorvane-cli props FILE...\n", stderr);
    return 2;
  }
  int status = 0;
  for (const std::string& path : paths) {
    std::string line = "{\"path\":" + JsonString(path);
    try {
      TSummaryInformation info;
      const TDocumentReading reading = ReadDocumentAndFormat(path, info);
      if (reading.verdict == TDocumentVerdict::Qualifies) {
        line += ",\"qualifies\":true,\"format\":" + JsonString(std::string(FormatName(reading.format))) +
                JsonProperties(info);
      } else {
        line += ",\"qualifies\":false";
      }
    } catch (const EStorageError& error) {
      line += ",\"error\":" + JsonString(error.what());
      status = 1;
    }
    line += "}\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }
  return status;
}

}  // namespace quorvane::cli
