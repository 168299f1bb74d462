#include "naming/rename_commands.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "journal/move_failure.h"
#include "naming/name_sources.h"
#include "naming/planned_names_index.h"
#include "platform/file_move.h"
#include "platform/file_paths.h"
#include "platform/ordered_work.h"
#include "storage/storage_error.h"

namespace quorvane {

namespace {

// The document a row stands for.
std::string RowDocument(const TRenameRows& rows, std::size_t row) {
  return rows.Path(row) + rows.OriginalFilename(row);
}

// A row that a rename passes over: no new name yet, or the name the document has.
bool KeepsItsName(const TRenameRows& rows, std::size_t row) {
  const std::string newFilename = rows.NewFilename(row);
  return newFilename.empty() || newFilename == rows.OriginalFilename(row);
}

}  // namespace

namespace {

// What adding one path gave: nothing read (a path the list or an earlier path has), its verdict,
// or its storage error.
struct TPathRead {
  bool read = false;
  TDocumentVerdict verdict = TDocumentVerdict::NotFound;
  std::optional<std::string> error;
};

}  // namespace

TAddReport AddDocuments(TRenameRows& rows, const std::vector<std::string>& paths, const TDocumentReader& reader,
                        const TProgressHandler& progress, unsigned workers) {
  TAddReport report;
  // By their absolute paths: "a.doc", "./a.doc" and the full path are one document.
  std::unordered_set<std::string> inList;
  for (std::size_t row = 0; row < rows.Count(); ++row) inList.insert(AbsolutePath(RowDocument(rows, row)));
  std::vector<std::string> absolutes(paths.size());
  // A path given again is read once: it is in the list by its turn, or it fared as the first did.
  std::vector<std::size_t> firstOf(paths.size());
  {
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      absolutes[i] = AbsolutePath(paths[i]);
      firstOf[i] = first.emplace(absolutes[i], i).first->second;
    }
  }
  const auto read = [&](std::size_t i) {
    TPathRead result;
    if (firstOf[i] != i || inList.contains(absolutes[i])) return result;
    result.read = true;
    TSummaryInformation info;
    try {
      result.verdict = reader(paths[i], info);
    } catch (const EStorageError& error) {
      result.error = error.what();
    }
    return result;
  };
  std::vector<TPathRead> firstReads(paths.size());
  // Apart from `inList`, which the workers read meanwhile.
  std::unordered_set<std::string> added;
  const auto add = [&](std::size_t i, const TPathRead& result) {
    ReportProgress(progress, i, paths.size());
    const std::string& path = paths[i];
    if (inList.contains(absolutes[i]) || added.contains(absolutes[i])) {
      report.alreadyInList.push_back(path);
      return;
    }
    const TPathRead& outcome = result.read ? (firstReads[i] = result) : firstReads[firstOf[i]];
    if (outcome.error) {
      report.unreadable.push_back({path, *outcome.error});
      return;
    }
    if (outcome.verdict != TDocumentVerdict::Qualifies) {
      report.passedOver.push_back({path, outcome.verdict});
      return;
    }
    // A new row waits for "Generate New Filenames" to get its name: renaming it earlier does nothing.
    rows.Append(ExtractFilePath(path), ExtractFileName(path), "");
    added.insert(absolutes[i]);
    ++report.added;
  };
  ProduceInOrder(paths.size(), workers, read, add);
  return report;
}

namespace {

// What reading one row's document gave: its verdict and properties, or the storage error.
struct TDocumentRead {
  TDocumentVerdict verdict = TDocumentVerdict::NotFound;
  TSummaryInformation info;
  std::optional<std::string> error;
};

}  // namespace

TGenerateReport GenerateNewNames(TRenameRows& rows, const TNamingSettings& settings, const TDocumentReader& reader,
                                 const TFileExistsTest& fileExists, const TProgressHandler& progress,
                                 unsigned workers) {
  TGenerateReport report;
  TPlannedNamesIndex planned(rows, fileExists);
  const std::size_t count = rows.Count();
  report.sources.resize(count);
  // The rows are read here, before the workers start: the rows may live in a window's controls.
  std::vector<std::string> sources(count);
  for (std::size_t row = 0; row < count; ++row) sources[row] = rows.Path(row) + rows.OriginalFilename(row);
  // The documents are read on the workers; the names are made here, first row to last, as each
  // row's numbering depends on the names before it.
  const auto read = [&](std::size_t row) {
    TDocumentRead document;
    try {
      document.verdict = reader(sources[row], document.info);
    } catch (const EStorageError& error) {
      document.error = error.what();
    }
    return document;
  };
  const auto name = [&](std::size_t row, const TDocumentRead& document) {
    ReportProgress(progress, row, count);
    const std::string& source = sources[row];
    if (document.error) {
      report.unreadable.push_back({source, *document.error});
      return;
    }
    if (document.verdict != TDocumentVerdict::Qualifies) return;
    const std::string folder = rows.Path(row);
    // The row's own name is not taken for it: pressing Generate again gives the same names.
    const std::string current = rows.NewFilename(row);
    planned.Replace(folder, current, "");
    std::string newFilename;
    if (settings.KeepUnnamed && !AnyFieldContributes(settings, document.info)) {
      newFilename = rows.OriginalFilename(row);
      ++report.kept;
    } else {
      planned.SetOwnDocument(source);
      newFilename = BuildNewName(source, settings, document.info, planned) + ExtractFileExt(source);
      ++report.named;
    }
    report.sources[row] = NameSources(settings, document.info);
    planned.Replace(folder, "", newFilename);
    rows.SetNewFilename(row, newFilename);
  };
  ProduceInOrder(count, workers, read, name);
  return report;
}

std::vector<std::string> TakenNewFilenames(const TRenameRows& rows, const TFileExistsTest& fileExists) {
  const std::size_t count = rows.Count();
  // Paths that are one on this system's file systems are one key (on Windows, in any case).
  std::unordered_map<std::string, std::size_t, TNameHash, TSameName> planners;
  for (std::size_t row = 0; row < count; ++row) {
    if (!KeepsItsName(rows, row)) ++planners[rows.Path(row) + rows.NewFilename(row)];
  }
  // The documents that rows move away, by path: an earlier row that does frees its name in time.
  std::unordered_map<std::string, std::size_t, TNameHash, TSameName> leaving;
  for (std::size_t row = 0; row < count; ++row) {
    if (!KeepsItsName(rows, row)) leaving.emplace(RowDocument(rows, row), row);
  }
  std::vector<std::string> taken(count);
  for (std::size_t row = 0; row < count; ++row) {
    if (KeepsItsName(rows, row)) continue;
    const std::string target = rows.Path(row) + rows.NewFilename(row);
    const auto holder = leaving.find(target);
    const bool freedEarlier = holder != leaving.end() && holder->second < row && taken[holder->second].empty();
    if (planners[target] > 1)
      taken[row] = "another row has this new name";
    else if (fileExists(target) && !freedEarlier)
      taken[row] = "a file of that name already exists";
  }
  return taken;
}

void RestoreOriginalFilenames(TRenameRows& rows, const std::vector<TMovedDocument>& moved,
                              const TFileExistsTest& fileExists) {
  // A move is back when its old name holds a file and its new one is free, or holds the document
  // of an earlier move that is back too: that move left the name, this one took it.
  std::vector<bool> back(moved.size());
  std::unordered_set<std::string> takenBack;
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const TMovedDocument& document = moved[i];
    const std::string to = document.path + document.to;
    back[i] = fileExists(document.path + document.from) && (!fileExists(to) || takenBack.contains(to));
    if (back[i]) takenBack.insert(document.path + document.from);
  }
  std::unordered_map<std::string, std::size_t> rowOf;
  for (std::size_t row = 0; row < rows.Count(); ++row) rowOf.emplace(RowDocument(rows, row), row);
  // Last move first, as undo takes them back: a name that two moves used goes to the right row.
  for (std::size_t i = moved.size(); i-- > 0;) {
    if (!back[i]) continue;
    const auto found = rowOf.find(moved[i].path + moved[i].to);
    if (found == rowOf.end()) continue;
    const std::size_t row = found->second;
    rowOf.erase(found);
    rows.SetOriginalFilename(row, moved[i].from);
    rowOf.emplace(RowDocument(rows, row), row);
  }
}

std::string NewFilenameProblem(const std::string& newFilename) {
  if (newFilename.empty()) return "it is empty";
  if (newFilename == "." || newFilename == "..") return "it names a folder";
  if (newFilename.size() > kMaxFileNameBytes) return "it is longer than 255 bytes";
  if (std::any_of(newFilename.begin(), newFilename.end(), IsPathSeparator)) return "it holds a path separator";
  if (std::any_of(newFilename.begin(), newFilename.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
    return "it holds a control character";
  return SystemNameProblem(newFilename);
}

bool IsValidNewFilename(const std::string& newFilename) { return NewFilenameProblem(newFilename).empty(); }

namespace {

// A batch's lines reach the disk with one sync before its moves: at most kMaxMovesPerCommit moves,
// and no more than the rows that could be looked at within this time, so a slow disk still makes
// progress visible and a kill leaves little announced but not done.
constexpr std::chrono::milliseconds kMaxBatchTime{50};

// One row of a batch: a move to make, or a new name that is not valid (problem), or nothing to do.
struct TBatchRow {
  std::size_t row = 0;
  std::string oldPath, newPath, problem;
  bool move = false;
};

struct TBatch {
  std::vector<TBatchRow> rows;
  std::size_t moves = 0;
};

// The rows from `next` on that make the next batch, each move announced to the journal. False when
// the journal could not take an announcement; the batch then holds the rows before it.
bool NextBatch(const TRenameRows& rows, std::size_t& next, TMoveJournal* journal, TBatch& batch) {
  batch = {};
  const auto started = std::chrono::steady_clock::now();
  for (; next < rows.Count() && batch.moves < kMaxMovesPerCommit; ++next) {
    if (batch.moves > 0 && std::chrono::steady_clock::now() - started >= kMaxBatchTime) break;
    TBatchRow item;
    item.row = next;
    const std::string newFilename = rows.NewFilename(next);
    if (!KeepsItsName(rows, next)) {
      const std::string folder = rows.Path(next);
      item.oldPath = folder + rows.OriginalFilename(next);
      item.newPath = folder + newFilename;
      item.problem = NewFilenameProblem(newFilename);
      item.move = item.problem.empty();
    }
    if (item.move && journal && !journal->BeforeMove(item.oldPath, item.newPath)) return false;
    batch.moves += item.move;
    batch.rows.push_back(std::move(item));
  }
  return true;
}

}  // namespace

TRenameReport RenameAll(TRenameRows& rows, const TRenameFailureHandler& onFailure, TMoveJournal* journal,
                        const TProgressHandler& progress) {
  TRenameReport report;
  bool asking = true;
  const auto fail = [&](const std::string& oldPath, const std::string& newPath, const std::string& reason) {
    ++report.failed;
    if (!asking || !onFailure) return;
    switch (onFailure({oldPath, newPath, reason})) {
      case TFailureAnswer::Skip:
        break;
      case TFailureAnswer::SkipAll:
        asking = false;
        break;
      case TFailureAnswer::Stop:
        report.stopped = true;
        break;
    }
  };
  const auto journalFailed = [&] {
    report.journalError = journal->Error();
    return false;
  };
  // Moves announced but not made: the journal says so, so that undo does not look for them.
  const auto notMade = [&](const TBatchRow& item) {
    if (item.move && journal && report.journalError.empty() && !journal->MoveFailed(item.oldPath, item.newPath))
      journalFailed();
  };
  std::size_t next = 0;
  TBatch current, following;
  // Without its lines on the disk none of a batch's moves may be made.
  bool kept = NextBatch(rows, next, journal, current) || journalFailed();
  kept = kept && (current.moves == 0 || !journal || journal->Commit() || journalFailed());
  while (kept && !current.rows.empty()) {
    // The next batch's lines go to the disk while this batch's documents move.
    kept = NextBatch(rows, next, journal, following) || journalFailed();
    std::future<bool> committed;
    if (kept && following.moves > 0 && journal)
      committed = std::async(std::launch::async, [journal] { return journal->Commit(); });
    std::vector<const TBatchRow*> failedMoves;
    for (const TBatchRow& item : current.rows) {
      if (report.stopped) {
        failedMoves.push_back(&item);
        continue;
      }
      ReportProgress(progress, item.row, rows.Count());
      if (!item.problem.empty()) {
        fail(item.oldPath, item.newPath, "the new name is not valid: " + item.problem);
        continue;
      }
      if (!item.move) continue;
      const std::error_code error = MoveFileNoReplace(item.oldPath, item.newPath);
      if (!error) {
        ++report.renamed;
        const std::string newFilename = rows.NewFilename(item.row);
        report.moved.push_back({rows.Path(item.row), rows.OriginalFilename(item.row), newFilename});
        // The row shows the document as it now is.
        rows.SetOriginalFilename(item.row, newFilename);
        continue;
      }
      failedMoves.push_back(&item);
      fail(item.oldPath, item.newPath, MoveFailureReason(error));
    }
    if (committed.valid() && !committed.get()) kept = journalFailed();
    // Without these lines undo would take a document for one whose old name was taken later.
    for (const TBatchRow* item : failedMoves) notMade(*item);
    if (!report.journalError.empty()) kept = false;
    if (report.stopped) {
      if (kept)
        for (const TBatchRow& item : following.rows) notMade(item);
      break;
    }
    current = std::move(following);
  }
  if (journal && !journal->Finish(report.renamed > 0) && report.journalError.empty())
    report.journalError = journal->Error();
  return report;
}

std::string RenameFailureMessage(const TRenameFailure& failure) {
  return kRenameFailureText + failure.oldPath + "\n\n" + failure.reason;
}

}  // namespace quorvane
