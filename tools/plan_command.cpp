// quorvane-cli plan and rename: the window's adding, generating and renaming, on paths.
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "journal/journal_folder.h"
#include "journal/journal_writer.h"
#include "naming/heading_field.h"
#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "platform/folder_listing.h"
#include "platform/json_text.h"
#include "platform/ordered_work.h"
#include "storage/structured_storage.h"
#include "summary/summary_reader.h"
#include "tools/cli_commands.h"
#include "tools/cli_options.h"
#include "tools/text_escape.h"

namespace quorvane::cli {
namespace {

// A path and what went wrong with it, on one line of standard error.
void ReportPath(const std::string& path, std::string_view what) {
  std::fprintf(stderr, "%s\t%s\n", PlainText(path).c_str(), PlainText(what).c_str());
}

// Ends a command at a document that could not be read, without --keep-going.
struct EReadStopped {};

// Reads the documents for adding and generating, on several threads at once. A document that
// cannot be read is reported once; with --keep-going the commands then pass it over and go on,
// without it the command ends there.
class TReportingReader {
 public:
  explicit TReportingReader(bool keepGoing) : keepGoing_(keepGoing) {}

  TDocumentVerdict operator()(const std::string& path, TSummaryInformation& info) {
    try {
      return ReadDocumentProperties(path, info);
    } catch (const EStorageError& error) {
      if (Report(path)) ReportPath(path, error.what());
      if (!keepGoing_) throw EReadStopped{};
      throw;
    }
  }
  void ReportUnlistedFolder(const std::string& folder, const std::string& message) {
    Report(folder);
    ReportPath(folder, message);
  }
  bool Reported(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    return reported_.contains(path);
  }
  bool AnyReported() const {
    const std::lock_guard lock(mutex_);
    return !reported_.empty();
  }

 private:
  // True the first time a path is reported.
  bool Report(const std::string& path) {
    const std::lock_guard lock(mutex_);
    return reported_.insert(path).second;
  }

  bool keepGoing_;
  mutable std::mutex mutex_;
  std::set<std::string> reported_;
};

// Which field gave each part of a row's name, and what was passed over on the way.
std::string JsonSources(const TNameSources& sources) {
  std::string parts;
  std::string passed;
  for (const TNamePart& part : sources) {
    parts += std::string(parts.empty() ? "" : ",") + "{\"item\":" + JsonString(part.item) +
             ",\"field\":" + (part.label.empty() ? "null" : JsonString(part.label)) +
             ",\"value\":" + JsonString(part.value) + "}";
    for (const TPassedValue& value : part.passed) {
      passed += std::string(passed.empty() ? "" : ",") + "{\"field\":" + JsonString(value.label) +
                ",\"value\":" + JsonString(value.value) +
                ",\"reason\":" + JsonString(std::string(PassReasonName(value.reason))) + "}";
    }
  }
  return ",\"parts\":[" + parts + "],\"passed\":[" + passed + "]";
}

// The rows, with the sources of the last pass that named them (none before a pass).
void PrintRows(const TRenameRowVector& rows, const std::vector<TNameSources>& sources, bool json) {
  for (std::size_t i = 0; i < rows.Rows.size(); ++i) {
    const TRenameRow& row = rows.Rows[i];
    const std::string line =
        json ? "{\"folder\":" + JsonString(row.Path) + ",\"original\":" + JsonString(row.OriginalFilename) +
                   ",\"new\":" + JsonString(row.NewFilename) +
                   JsonSources(i < sources.size() ? sources[i] : TNameSources{}) + "}\n"
             : PlainText(row.Path) + "\t" + PlainText(row.OriginalFilename) + "\t" + PlainText(row.NewFilename) + "\n";
    std::fputs(line.c_str(), stdout);
  }
  std::fflush(stdout);
}

// Fills `rows` as the window's adding and generating would, then prints them. Returns the exit
// status when the command ends there: a folder or document that could not be read, without
// --keep-going, or a document for which no name fits. Then `printRows` tells whether the rows as
// the command left them are still printed (plan), or none (rename, which renamed nothing).
std::optional<TExitStatus> PlanAndPrint(const TCliRequest& request, TReportingReader& reader, TRenameRowVector& rows,
                                        bool printRows) {
  std::vector<TNameSources> sources;
  const auto stopped = [&] {
    if (printRows)
      PrintRows(rows, sources, request.json);
    else
      std::fputs("quorvane-cli: nothing renamed\n", stderr);
    return TExitStatus::Failed;
  };
  std::vector<std::string> paths;
  for (const TListedPath& listed : ListPaths(request.paths, request.recursive)) {
    if (!listed.listingError) {
      paths.push_back(listed.path);
      continue;
    }
    reader.ReportUnlistedFolder(listed.path, *listed.listingError);
    if (!request.keepGoing) return stopped();
  }
  try {
    const TAddReport added = AddDocuments(rows, paths, std::ref(reader), {}, WorkerCount());
    if (request.verbose) {
      for (const TPassedOver& passed : added.passedOver) {
        if (!reader.Reported(passed.path)) ReportPath(passed.path, VerdictReason(passed.verdict));
      }
      for (const std::string& path : added.alreadyInList) ReportPath(path, "already among the paths");
    }
    const TDocumentReader generating =
        WithHeadingWhenUsed(request.settings, std::ref(reader), DocumentHeadingReader(request.headingOptions));
    for (int pass = 0; pass < request.passes; ++pass)
      sources = GenerateNewNames(rows, request.settings, generating, FileExists, {}, WorkerCount()).sources;
  } catch (const EReadStopped&) {
    return stopped();
  } catch (const ENameTooLong& error) {
    ReportPath(error.Path(), ENameTooLong::kReason);
    return stopped();
  }
  PrintRows(rows, sources, request.json);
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

TExitStatus Plan(const TCliRequest& request) {
  TReportingReader reader(request.keepGoing);
  TRenameRowVector rows;
  if (const auto status = PlanAndPrint(request, reader, rows, true)) return *status;
  return reader.AnyReported() ? TExitStatus::Failed : TExitStatus::Success;
}

TExitStatus Rename(const TCliRequest& request) {
  TReportingReader reader(request.keepGoing);
  TRenameRowVector rows;
  if (const auto status = PlanAndPrint(request, reader, rows, false)) return *status;
  std::unique_ptr<TJournalWriter> journal;
  if (request.journal && !(journal = CreateJournal())) return TExitStatus::Failed;
  const TRenameReport report = RenameAll(
      rows,
      [](const TRenameFailure& failure) {
        std::fprintf(stderr, "%s%s\t%s\n", kRenameFailureText, PlainText(failure.oldPath).c_str(),
                     PlainText(failure.reason).c_str());
        return TFailureAnswer::Skip;
      },
      journal.get());
  if (!report.journalError.empty()) {
    std::fprintf(stderr, "quorvane-cli: renaming stopped: %s\n", PlainText(report.journalError).c_str());
    return TExitStatus::Failed;
  }
  if (reader.AnyReported()) return TExitStatus::Failed;
  return report.failed > 0 ? TExitStatus::SomeFailed : TExitStatus::Success;
}

}  // namespace quorvane::cli
