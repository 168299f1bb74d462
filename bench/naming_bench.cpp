// One "Generate New Filenames" pass over rows of one folder that all share one title: the case where
// naive numbering turns quadratic in disk tests and cubic in comparisons.
#include <benchmark/benchmark.h>

#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

void BM_GenerateNewNamesSharedTitle(benchmark::State& state) {
  const test::TempFolder folder;  // empty: every disk test is a real, failing look-up
  TRenameRowVector fresh;
  for (int i = 0; i < state.range(0); ++i) fresh.Append(folder.Path(), "doc" + std::to_string(i) + ".doc", "");
  const TDocumentReader reader = [](const std::string&, TSummaryInformation& info) {
    info.Title = "Memo";
    return TDocumentVerdict::Qualifies;
  };
  TNamingSettings settings;
  settings.Labels = {"Title"};
  for (auto _ : state) {
    state.PauseTiming();
    TRenameRowVector rows = fresh;
    state.ResumeTiming();
    GenerateNewNames(rows, settings, reader, FileExists);
    benchmark::DoNotOptimize(rows.Rows.back().NewFilename);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateNewNamesSharedTitle)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
