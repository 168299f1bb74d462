// Adding and generating names for a whole folder of real small documents through the rename-list
// commands, with the real summary reader and the real disk.
#include <benchmark/benchmark.h>

#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "summary/summary_reader.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

constexpr int kMostDocuments = 20000;

// Written once for every size: documents whose titles repeat, as in a real archive.
const std::vector<std::string>& DocumentPaths() {
  static const test::TempFolder folder;
  static const std::vector<std::string> paths = [] {
    const std::string titles[] = {"Memo", "Untitled", "Minutes", "Budget 2004"};
    std::vector<std::string> written;
    for (int i = 0; i < kMostDocuments; ++i) {
      written.push_back(folder.Write("doc" + std::to_string(i) + ".doc", test::SummaryDocument(titles[i % 4])));
    }
    return written;
  }();
  return paths;
}

void BM_AddAndGenerate(benchmark::State& state) {
  const std::vector<std::string> paths(DocumentPaths().begin(), DocumentPaths().begin() + state.range(0));
  TNamingSettings settings;
  settings.Labels = {"Title"};
  for (auto _ : state) {
    TRenameRowVector rows;
    AddDocuments(rows, paths, ReadDocumentProperties);
    GenerateNewNames(rows, settings, ReadDocumentProperties, FileExists);
    benchmark::DoNotOptimize(rows.Rows.back().NewFilename);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddAndGenerate)->Arg(10000)->Arg(kMostDocuments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
