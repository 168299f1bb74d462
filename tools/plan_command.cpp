/*
 * Plans new names for the given documents, prints them as tab-separated rows and, for a rename,
 * carries them out. Plan and Rename both go through PlanAndPrint, which parses the options, fills
 * the caller's row list and prints it; an empty optional means that planning went through, a value
 * is the exit status to end with. RenameAll is reached after that check, so a wrong option or a
 * storage error ends the command before any renaming starts.
 */
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "storage/structured_storage.h"
#include "summary/summary_reader.h"
#include "tools/cli_commands.h"
#include "tools/text_escape.h"

namespace quorvane::cli {
namespace {

constexpr int kStorageErrorStatus = 2;
constexpr int kUsageStatus = 2;

struct PlanRequest {
  TNamingSettings settings;  // the window's starting values
  int passes = 1;
  std::vector<std::string> paths;
};

void PrintPlanUsage(const char* command) {
  std::fprintf(stderr,
               "usage: quorvane-cli %s [--field LABEL]... [--prefix TEXT] [--suffix TEXT] [--delimiter TEXT]\n"
               "                    [--no-auto-increment] [--passes N] [--] PATH...\n",
               command);
}

std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the end to be reached refuses "2x", the sign check refuses "-1", and an empty or
  // overflowing text comes back as an error.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Options may stand anywhere before "--"; every other argument is a path.
std::optional<PlanRequest> ParsePlanArguments(const Arguments& arguments) {
  PlanRequest request;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A single dash does not start an option here, so "-x" is a path.
    if (optionsEnded || !argument.starts_with("--")) {
      request.paths.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--no-auto-increment") {
      request.settings.AutoIncrement = false;
      continue;
    }
    if (i + 1 == arguments.size()) {
      std::fprintf(stderr, "quorvane-cli: %s needs a value\n", argument.c_str());
      return std::nullopt;
    }
    // Taken as it stands, so a value may itself begin with "--".
    const std::string& value = arguments[++i];
    if (argument == "--field") {
      request.settings.Labels.push_back(value);
    } else if (argument == "--prefix") {
      request.settings.Prefix = value;
    } else if (argument == "--suffix") {
      request.settings.Suffix = value;
    } else if (argument == "--delimiter") {
      request.settings.Delimiter = value;
    } else if (argument == "--passes") {
      const auto passes = ParseCount(value);
      if (!passes) {
        std::fprintf(stderr, "quorvane-cli: --passes needs a whole number of 0 or more, not '%s'\n", value.c_str());
        return std::nullopt;
      }
      request.passes = *passes;
    } else {
      std::fprintf(stderr, "quorvane-cli: unknown option '%s'\n", argument.c_str());
      return std::nullopt;
    }
  }
  return request;
}

void PrintRows(const TRenameRowVector& rows) {
  for (const TRenameRow& row : rows.Rows) {
    // PlainText turns a tab or line break inside a name into \xHH, so a row keeps its three
    // columns and its one line.
    std::printf("%s\t%s\t%s\n", PlainText(row.Path).c_str(), PlainText(row.OriginalFilename).c_str(),
                PlainText(row.NewFilename).c_str());
  }
  // Sends the rows out before later messages on standard error, also when standard output is
  // buffered into a pipe or file.
  std::fflush(stdout);
}

// Fills `rows` as the window's adding and generating would. False after a storage error, which it
// reports; the rows then stand as the error left them.
bool PlanRows(const PlanRequest& request, TRenameRowVector& rows) {
  try {
    AddDocuments(rows, request.paths, ReadDocumentProperties);
    // Each pass works on the rows the last one left; with 0 passes the rows are printed as
    // AddDocuments made them.
    for (int pass = 0; pass < request.passes; ++pass)
      GenerateNewNames(rows, request.settings, ReadDocumentProperties, FileExists);
    return true;
  } catch (const EStorageError& error) {
    // The rows gathered before the error are still shown, ahead of its message. Exceptions of
    // other types pass through.
    PrintRows(rows);
    std::fprintf(stderr, "quorvane-cli: %s\n", error.what());
    return false;
  }
}

// The part that plan and rename share: reads the options, plans the rows and prints them. Returns
// the exit status when the command ends there (bad options, storage error).
std::optional<int> PlanAndPrint(const Arguments& arguments, const char* command, TRenameRowVector& rows) {
  const auto request = ParsePlanArguments(arguments);
  if (!request) {
    PrintPlanUsage(command);
    return kUsageStatus;
  }
  if (!PlanRows(*request, rows)) return kStorageErrorStatus;
  PrintRows(rows);
  return std::nullopt;
}

}  // namespace

int Plan(const Arguments& arguments) {
  TRenameRowVector rows;
  return PlanAndPrint(arguments, "plan", rows).value_or(0);
}

int Rename(const Arguments& arguments) {
  TRenameRowVector rows;
  if (const auto status = PlanAndPrint(arguments, "rename", rows)) return *status;
  bool anyFailed = false;
  RenameAll(rows, [&](const std::string& oldPath) {
    std::fprintf(stderr, "%s\n", PlainText(RenameFailureMessage(oldPath)).c_str());
    // One failure is enough for status 1, however many other renames succeed.
    anyFailed = true;
  });
  return anyFailed ? 1 : 0;
}

}  // namespace quorvane::cli
