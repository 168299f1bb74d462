// Renaming 20,000 documents with the journal against without it, in the same run: the moves alone
// (small plain files, since moving never reads them) and the whole command with reading and naming;
// and undoing journals of 10,000 and 20,000 entries. Real files on the real disk.
#include <benchmark/benchmark.h>

#include <string>

#include "journal/journal_writer.h"
#include "journal/undo.h"
#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "summary/summary_reader.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

constexpr int kMostDocuments = 20000;

struct TDocumentFolder {
  test::TempFolder folder;
  test::TempFolder state;
  // Forward renames doc<i>.doc to Report of <i>.doc, Back the other way.
  TRenameRowVector forward, back;
  explicit TDocumentFolder(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      folder.Write("doc" + n + ".doc", "document " + n);
      forward.Append(folder.Path(), "doc" + n + ".doc", "Report of " + n + ".doc");
      back.Append(folder.Path(), "Report of " + n + ".doc", "doc" + n + ".doc");
    }
  }
};

TDocumentFolder& Documents(int count) {
  static TDocumentFolder* folders[2] = {};
  TDocumentFolder*& folder = folders[count == kMostDocuments ? 1 : 0];
  if (!folder) folder = new TDocumentFolder(count);
  return *folder;
}

std::unique_ptr<TJournalWriter> NewJournal(const TDocumentFolder& documents) {
  std::string error;
  auto journal = TJournalWriter::Create(documents.state.Path() + "journal", error);
  if (!journal) throw std::runtime_error(error);
  return journal;
}

void CheckAllRenamed(benchmark::State& state, const TRenameReport& report, std::size_t count) {
  if (report.renamed != count || !report.journalError.empty()) state.SkipWithError("not every document was renamed");
}

// Each pass renames the whole folder, every other pass back again, so no pass needs a reset.
void BM_Rename(benchmark::State& state) {
  const bool journalled = state.range(0) != 0;
  TDocumentFolder& documents = Documents(kMostDocuments);
  bool forward = true;
  for (auto _ : state) {
    const auto journal = journalled ? NewJournal(documents) : nullptr;
    state.PauseTiming();
    // Renaming changes the rows it moved; the folder's own rows stay for the next pass.
    TRenameRowVector rows = forward ? documents.forward : documents.back;
    state.ResumeTiming();
    const TRenameReport report = RenameAll(rows, {}, journal.get());
    CheckAllRenamed(state, report, kMostDocuments);
    forward = !forward;
  }
  if (!forward) {
    TRenameRowVector rows = documents.back;
    const TRenameReport report = RenameAll(rows, {});
    CheckAllRenamed(state, report, kMostDocuments);
  }
  state.SetItemsProcessed(state.iterations() * kMostDocuments);
  state.SetLabel(journalled ? "journal" : "--no-journal");
}
BENCHMARK(BM_Rename)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole command as quorvane-cli rename runs it: adding real small documents, generating their
// names by title and renaming them, with the journal or with --no-journal. The names go back
// between passes, untimed.
void BM_RenameCommand(benchmark::State& state) {
  const bool journalled = state.range(0) != 0;
  static const test::TempFolder folder;
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> written;
    for (int i = 0; i < kMostDocuments; ++i)
      written.push_back(folder.Write("doc" + std::to_string(i) + ".doc", test::SummaryDocument("Memo")));
    return written;
  }();
  const TDocumentFolder& journals = Documents(kMostDocuments);
  TNamingSettings settings;
  settings.Labels = {"Title"};
  for (auto _ : state) {
    const auto journal = journalled ? NewJournal(journals) : nullptr;
    TRenameRowVector rows;
    AddDocuments(rows, paths, ReadDocumentProperties);
    GenerateNewNames(rows, settings, ReadDocumentProperties, FileExists);
    const TRenameReport report = RenameAll(rows, {}, journal.get());
    CheckAllRenamed(state, report, kMostDocuments);
    state.PauseTiming();
    TRenameRowVector back;
    for (const TMovedDocument& moved : report.moved) back.Append(moved.path, moved.to, moved.from);
    CheckAllRenamed(state, RenameAll(back, {}), kMostDocuments);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMostDocuments);
  state.SetLabel(journalled ? "journal" : "--no-journal");
}
BENCHMARK(BM_RenameCommand)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each pass renames the folder with a journal (not timed), then undoes the journal (timed).
void BM_Undo(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  TDocumentFolder& documents = Documents(static_cast<int>(count));
  for (auto _ : state) {
    state.PauseTiming();
    const auto journal = NewJournal(documents);
    TRenameRowVector rows = documents.forward;
    CheckAllRenamed(state, RenameAll(rows, {}, journal.get()), count);
    state.ResumeTiming();
    const TUndoReport report = UndoJournal(journal->Path());
    if (report.restored != count || !report.markedUndone) state.SkipWithError("not every name came back");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Undo)->Arg(10000)->Arg(kMostDocuments)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvane
