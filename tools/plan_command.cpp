#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "journal/journal_folder.h"
#include "journal/journal_writer.h"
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
constexpr int kJournalErrorStatus = 2;

struct PlanRequest {
  TNamingSettings settings;  // the window's starting values
  int passes = 1;
  bool journal = true;  // rename only: --no-journal renames without one
  std::vector<std::string> paths;
};

void PrintPlanUsage(const char* command) {
  std::fprintf(stderr,
               "usage: quorvane-cli %s [--field LABEL]... [--prefix TEXT] [--suffix TEXT] [--delimiter TEXT]\n"
               "                    [--no-auto-increment] [--passes N]%s [--] PATH...\n",
               command, std::string(command) == "rename" ? " [--no-journal]" : "");
}

std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Options may stand anywhere before "--"; every other argument is a path.
std::optional<PlanRequest> ParsePlanArguments(const Arguments& arguments, bool renaming) {
  PlanRequest request;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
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
    if (argument == "--no-journal" && renaming) {
      request.journal = false;
      continue;
    }
    if (i + 1 == arguments.size()) {
      std::fprintf(stderr, "quorvane-cli: %s needs a value\n", argument.c_str());
      return std::nullopt;
    }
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
    std::printf("%s\t%s\t%s\n", PlainText(row.Path).c_str(), PlainText(row.OriginalFilename).c_str(),
                PlainText(row.NewFilename).c_str());
  }
  std::fflush(stdout);
}

// Fills `rows` as the window's adding and generating would. False after a storage error, which it
// reports; the rows then stand as the error left them.
bool PlanRows(const PlanRequest& request, TRenameRowVector& rows) {
  try {
    AddDocuments(rows, request.paths, ReadDocumentProperties);
    for (int pass = 0; pass < request.passes; ++pass)
      GenerateNewNames(rows, request.settings, ReadDocumentProperties, FileExists);
    return true;
  } catch (const EStorageError& error) {
    PrintRows(rows);
    std::fprintf(stderr, "quorvane-cli: %s\n", error.what());
    return false;
  }
}

// The part that plan and rename share: reads the options, plans the rows and prints them. Returns
// the exit status when the command ends there (bad options, storage error).
std::optional<int> PlanAndPrint(const Arguments& arguments, const char* command, PlanRequest& request,
                                TRenameRowVector& rows) {
  const auto parsed = ParsePlanArguments(arguments, std::string(command) == "rename");
  if (!parsed) {
    PrintPlanUsage(command);
    return kUsageStatus;
  }
  request = *parsed;
  if (!PlanRows(request, rows)) return kStorageErrorStatus;
  PrintRows(rows);
  return std::nullopt;
}

// The journal a rename writes before its first move; null after saying why there can be none.
std::unique_ptr<TJournalWriter> CreateJournal() {
  std::string error;
  const std::string folder = JournalFolder(error);
  auto journal = folder.empty() ? nullptr : TJournalWriter::Create(folder, error);
  if (!journal) std::fprintf(stderr, "quorvane-cli: renaming did not start: %s\n", PlainText(error).c_str());
  return journal;
}

}  // namespace

int Plan(const Arguments& arguments) {
  PlanRequest request;
  TRenameRowVector rows;
  return PlanAndPrint(arguments, "plan", request, rows).value_or(0);
}

int Rename(const Arguments& arguments) {
  PlanRequest request;
  TRenameRowVector rows;
  if (const auto status = PlanAndPrint(arguments, "rename", request, rows)) return *status;
  std::unique_ptr<TJournalWriter> journal;
  if (request.journal && !(journal = CreateJournal())) return kJournalErrorStatus;
  const TRenameReport report = RenameAll(
      rows,
      [](const TRenameFailure& failure) {
        std::fprintf(stderr, "%s%s\t%s\n", kRenameFailureText, PlainText(failure.oldPath).c_str(),
                     PlainText(failure.reason).c_str());
      },
      journal.get());
  if (!report.journalError.empty()) {
    std::fprintf(stderr, "quorvane-cli: renaming stopped: %s\n", PlainText(report.journalError).c_str());
    return kJournalErrorStatus;
  }
  return report.failed > 0 ? 1 : 0;
}

}  // namespace quorvane::cli
