// The heading of 2,000 Word documents (LibreOffice's heading-title.doc of tests/data: a Title-styled
// paragraph after three plain ones) against reading their summary properties, in the same run.
// Run from the project's folder, or with QUORVANE_SOURCE_DIR set to it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/bench_files.h"
#include "legacy/word_heading.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

constexpr int kFileCount = 2'000;

const bench::TBenchFolder& Folder() {
  static const bench::TBenchFolder folder(
      kFileCount, [](int i) { return "document" + std::to_string(i) + ".doc"; },
      [](int) {
        std::ifstream in(test::SourceDir() + "/tests/data/heading-title.doc", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      });
  return folder;
}

void BM_ReadSummaryProperties(benchmark::State& state) {
  int qualified = 0;
  for (auto _ : state) {
    qualified = 0;
    for (const std::string& path : Folder().Paths()) {
      TSummaryInformation info;
      qualified += LoadSummaryInfo(path, info) ? 1 : 0;
      benchmark::DoNotOptimize(info.Author);
    }
  }
  if (qualified != kFileCount) state.SkipWithError("the fixture is missing: run from the project's folder");
}

void BM_ReadWordHeading(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const std::string& path : Folder().Paths()) found += ReadWordHeading(*StgOpenStorage(path)).empty() ? 0 : 1;
  }
  if (found != kFileCount) state.SkipWithError("the fixture is missing: run from the project's folder");
}

BENCHMARK(BM_ReadSummaryProperties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWordHeading)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
