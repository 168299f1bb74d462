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

// An empty folder name is JournalFolder's sign of failure. The reason is printed here, so the
// caller only has to return its status.
std::optional<std::string> Folder() {
  std::string error;
  std::string folder = JournalFolder(error);
  if (folder.empty()) {
    std::fprintf(stderr, "quorvane-cli: %s\n", PlainText(error).c_str());
    return std::nullopt;
  }
  return folder;
}

// "undone", "not undone", "partly undone (k of n restored)" or "being undone", and the number of
// entries, from what the journal and its last undo kept: no document is looked at.
std::string JournalState(const TJournalFile& file, std::string& entries) {
  // One status supplies both columns: the state is returned and the entry count goes out through
  // `entries`. A missing count makes that column "unreadable", while the state still follows from
  // the progress.
  const TJournalStatus status = JournalStatus(file);
  entries = status.entries ? std::to_string(*status.entries) + " entries" : "unreadable";
  switch (status.progress) {
    case TUndoProgress::Undone:
      return "undone";
    case TUndoProgress::BeingUndone:
      return "being undone";
    case TUndoProgress::PartlyUndone:
      // With 3 entries back out of 12 this reads "partly undone (3 of 12 restored)".
      return "partly undone (" + std::to_string(status.back) + " of " + std::to_string(status.entries.value_or(0)) +
             " restored)";
    case TUndoProgress::NotUndone:
      break;
  }
  return "not undone";
}

// Prints one tab-separated row per journal, in the order ListJournals gives. An empty list or an
// unreadable journal still ends in Success, since the state is shown in the row and not in the
// exit status.
TExitStatus List(const std::string& folder) {
  for (const TJournalFile& file : ListJournals(folder)) {
    std::string entries;
    const std::string state = JournalState(file, entries);
    std::printf("%s\t%s UTC\t%s\t%s\n", PlainText(file.path).c_str(), file.time.c_str(), entries.c_str(),
                state.c_str());
  }
  return TExitStatus::Success;
}

// Runs one undo and turns its report into messages and an exit status. Only an unreadable journal
// gives Failed; the other troubles are told one after another, and the count of restored names is
// still printed.
TExitStatus Undo(const std::string& journal) {
  // Each document that stays is told as undo meets it, so that none is kept in memory.
  const TUndoReport report = UndoJournal(journal, [](const TUndoFailure& failure) {
    std::fprintf(stderr, "%s%s\t%s\n", kUndoFailureText, PlainText(failure.from).c_str(),
                 PlainText(failure.reason).c_str());
  });
  // Ends before the closing count, so standard output stays empty in this case.
  if (!report.unreadable.empty()) {
    std::fprintf(stderr, "quorvane-cli: cannot read the journal %s\n", PlainText(report.unreadable).c_str());
    return TExitStatus::Failed;
  }
  for (const TDamagedLine& line : report.damaged) {
    // A damaged line carries the number of its part; PartFile turns that into the file to name in
    // the message.
    const std::string& file = PartFile(report.parts, line.part, journal);
    std::fprintf(stderr, "quorvane-cli: %s line %zu passed over: %s\n", PlainText(file).c_str(), line.line,
                 line.why.c_str());
  }
  for (const std::string& part : report.missing)
    std::fprintf(stderr, "quorvane-cli: a part of the journal is missing: %s\n", PlainText(part).c_str());
  if (report.nothingReadable)
    std::fprintf(stderr, "quorvane-cli: %s holds no line that can be read\n", PlainText(journal).c_str());
  if (!report.markError.empty()) std::fprintf(stderr, "quorvane-cli: %s\n", PlainText(report.markError).c_str());
  // This message counts with `back` and `entries`, the closing line with `restored`; the two
  // figures are separate fields of the report.
  if (!report.markedUndone) {
    std::fprintf(stderr,
                 "quorvane-cli: %s stays partly undone (%zu of %zu restored); undo it again once the cause is gone\n",
                 PlainText(journal).c_str(), report.back, report.entries);
  }
  std::printf("Restored %zu %s\n", report.restored, report.restored == 1 ? "name" : "names");
  // A journal marked undone can still have had damaged lines passed over, and that gives
  // SomeFailed. Documents that stayed and missing parts are not tested here; they change the
  // status only through `markedUndone`.
  const bool complete = report.markedUndone && report.damaged.empty();
  return complete ? TExitStatus::Success : TExitStatus::SomeFailed;
}

}  // namespace

TExitStatus Undo(const TCliRequest& request) {
  if (request.list && !request.paths.empty()) {
    std::fputs("quorvane-cli: undo takes one journal, or --list alone\n", stderr);
    return TExitStatus::Failed;
  }
  // Comes before Folder(), so a journal given by its path can be undone even when the journal
  // folder cannot be had.
  if (!request.paths.empty()) return Undo(request.paths.front());
  const auto folder = Folder();
  if (!folder) return TExitStatus::Failed;
  if (request.list) return List(*folder);
  // Takes the first journal in ListJournals' order that is not flagged undone and returns, so one
  // call undoes at most one journal. If the first is flagged and the second is not, the second is
  // undone.
  for (const TJournalFile& file : ListJournals(*folder)) {
    if (!file.undone) return Undo(file.path);
  }
  // Reached both when the folder lists no journal and when every listed one is flagged undone.
  std::fprintf(stderr, "quorvane-cli: nothing to undo: no journal in %s is waiting to be undone\n",
               PlainText(*folder).c_str());
  return TExitStatus::Failed;
}

}  // namespace quorvane::cli
