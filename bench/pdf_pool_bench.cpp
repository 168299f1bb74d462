// The properties of the shared corpus of real PDFs (../shared/corpus-pdf), read as `quorvane-cli
// props` reads them (one thread per processor, up to eight): through the worker pool, against the
// same reads made with qpdf in the benchmark's own process, as the programs read them before the
// pool. Files that stop at the deadline through the pool are left out of both. The pool's workers
// are started in the first run and reused after it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pdf/pdf_reader.h"
#include "platform/ordered_work.h"
#include "storage/byte_source.h"
#include "storage/storage_error.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

// How a read ended: qualifying, passed over, or an error (and whether at the deadline).
enum class TEnd { Qualifies, Other, Error, Late };

template <typename Read>
TEnd Ended(Read read) {
  try {
    return read() ? TEnd::Qualifies : TEnd::Other;
  } catch (const EStorageError& error) {
    return error.Code() == EStorageError::kTimedOut ? TEnd::Late : TEnd::Error;
  }
}

TEnd ThroughPool(const std::string& path) {
  return Ended([&path] {
    TSummaryInformation info;
    return ReadDocumentAndFormat(path, info).verdict == TDocumentVerdict::Qualifies;
  });
}

TEnd InProcess(const std::string& path) {
  return Ended(
      [&path] { return ReadPdf(std::make_shared<FileByteSource>(path), path).verdict == TPdfVerdict::Opened; });
}

// The corpus's PDFs that the pool reads before their deadline.
const std::vector<std::string>& Paths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> found;
    const std::optional<std::filesystem::path> corpus = test::SharedDir("corpus-pdf", "QUORVANE_PDF_CORPUS");
    if (!corpus) return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*corpus)) {
      const std::string path = entry.path().string();
      if (entry.is_regular_file() && path.find("/made/") == std::string::npos && ThroughPool(path) != TEnd::Late &&
          InProcess(path) != TEnd::Other) {
        found.push_back(path);
      }
    }
    return found;
  }();
  return paths;
}

void ReadAll(benchmark::State& state, TEnd (*read)(const std::string&)) {
  const std::vector<std::string>& paths = Paths();
  if (paths.empty()) {
    state.SkipWithError("../shared/corpus-pdf is not there");
    return;
  }
  int qualified = 0;
  for (auto _ : state) {
    qualified = 0;
    ProduceInOrder(
        paths.size(), WorkerCount(), [&paths, read](std::size_t item) { return read(paths[item]); },
        [&qualified](std::size_t, TEnd end) { qualified += end == TEnd::Qualifies ? 1 : 0; });
  }
  state.counters["files"] = static_cast<double>(paths.size());
  state.counters["qualified"] = qualified;
}

void BM_CorpusPdfPropertiesInProcess(benchmark::State& state) { ReadAll(state, InProcess); }
void BM_CorpusPdfPropertiesThroughPool(benchmark::State& state) { ReadAll(state, ThroughPool); }

BENCHMARK(BM_CorpusPdfPropertiesInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CorpusPdfPropertiesThroughPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvane
