// quorvane-cli undo: gives the documents of a rename their old names back from its journal.
#include <cstdio>
#include <optional>
#include <string>

#include "journal/journal_folder.h"
#include "journal/undo.h"
#include "tools/cli_commands.h"
#include "tools/cli_options.h"
#include "tools/text_escape.h"

namespace quorvane::cli {
namespace {

std::optional<std::string> Folder() {
  std::string error;
  std::string folder = JournalFolder(error);
  if (folder.empty()) {
    std::fprintf(stderr, "quorvane-cli: %s\n", PlainText(error).c_str());
    return std::nullopt;
  }
  return folder;
}

// "undone", "not undone" or "partly undone (k of n restored)", and the number of entries.
std::string JournalState(const TJournalFile& file, std::string& entries) {
  std::size_t back = 0, moves = 0;
  std::string error;
  if (file.undone) {
    TJournalContents contents;
    const bool read = ReadJournal(file.path, contents, error);
    moves = contents.moves.size();
    entries = read ? std::to_string(moves) + " entries" : "unreadable";
    return "undone";
  }
  if (!UndoneSoFar(file.path, back, moves, error)) {
    entries = "unreadable";
    return "not undone";
  }
  entries = std::to_string(moves) + " entries";
  if (back == 0) return "not undone";
  return "partly undone (" + std::to_string(back) + " of " + std::to_string(moves) + " restored)";
}

TExitStatus List(const std::string& folder) {
  for (const TJournalFile& file : ListJournals(folder)) {
    std::string entries;
    const std::string state = JournalState(file, entries);
    std::printf("%s\t%s UTC\t%s\t%s\n", PlainText(file.path).c_str(), file.time.c_str(), entries.c_str(),
                state.c_str());
  }
  return TExitStatus::Success;
}

TExitStatus Undo(const std::string& journal) {
  const TUndoReport report = UndoJournal(journal);
  if (!report.unreadable.empty()) {
    std::fprintf(stderr, "quorvane-cli: cannot read the journal %s\n", PlainText(report.unreadable).c_str());
    return TExitStatus::Failed;
  }
  for (const TDamagedLine& line : report.damaged) {
    std::fprintf(stderr, "quorvane-cli: %s line %zu passed over: %s\n", PlainText(journal).c_str(), line.line,
                 line.why.c_str());
  }
  for (const TUndoFailure& failure : report.failures) {
    std::fprintf(stderr, "%s%s\t%s\n", kUndoFailureText, PlainText(failure.from).c_str(),
                 PlainText(failure.reason).c_str());
  }
  if (!report.markError.empty()) std::fprintf(stderr, "quorvane-cli: %s\n", PlainText(report.markError).c_str());
  if (!report.markedUndone) {
    std::fprintf(stderr,
                 "quorvane-cli: %s stays partly undone (%zu of %zu restored); undo it again once the cause is gone\n",
                 PlainText(journal).c_str(), report.back, report.entries);
  }
  std::printf("Restored %zu %s\n", report.restored, report.restored == 1 ? "name" : "names");
  const bool complete = report.failures.empty() && report.damaged.empty() && report.markError.empty();
  return complete ? TExitStatus::Success : TExitStatus::SomeFailed;
}

}  // namespace

TExitStatus Undo(const TCliRequest& request) {
  if (request.list && !request.paths.empty()) {
    std::fputs("quorvane-cli: undo takes one journal, or --list alone\n", stderr);
    return TExitStatus::Failed;
  }
  if (!request.paths.empty()) return Undo(request.paths.front());
  const auto folder = Folder();
  if (!folder) return TExitStatus::Failed;
  if (request.list) return List(*folder);
  for (const TJournalFile& file : ListJournals(*folder)) {
    if (!file.undone) return Undo(file.path);
  }
  std::fprintf(stderr, "quorvane-cli: nothing to undo: no journal in %s is waiting to be undone\n",
               PlainText(*folder).c_str());
  return TExitStatus::Failed;
}

}  // namespace quorvane::cli
