// Reading the properties of 2,000 PDFs, as `quorvane-cli props` does, against a baseline that opens
// each file, reads its first 4 KiB (the header) and its last 64 KiB (where the trailer and the
// newest cross-reference section are) and closes it. The PDFs are written by qpdf's library: a
// few pages to a few hundred (bench/generated_pdf.h).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/bench_files.h"
#include "bench/generated_pdf.h"
#include "bench/read_in_props_order.h"
#include "pdf/pdf_reader.h"
#include "platform/ordered_work.h"
#include "storage/byte_source.h"
#include "summary/summary_reader.h"

namespace quorvane {
namespace {

constexpr int kFileCount = 2'000;
constexpr std::size_t kHeadBytes = 4 * 1024;
constexpr std::size_t kTailBytes = 64 * 1024;

const bench::TBenchFolder& Folder() {
  static const bench::TBenchFolder folder(
      kFileCount, [](int i) { return "document" + std::to_string(i) + ".pdf"; }, bench::GeneratedPdf);
  return folder;
}

void BM_OpenReadFirst4KiBLast64KiBClose(benchmark::State& state) {
  bench::OpenReadClose(state, Folder().Paths(), {kHeadBytes, kTailBytes});
}

// Reads every PDF as `props` does, with `workers` threads; each must have its subject, from Info or XMP.
void ReadAllPdfs(benchmark::State& state, unsigned workers) {
  const auto& paths = Folder().Paths();
  int qualified = 0;
  for (auto _ : state) {
    qualified =
        bench::ReadInPropsOrder(paths, workers, [](const TSummaryInformation& info) { return !info.Subject.empty(); });
  }
  if (qualified != kFileCount) state.SkipWithError("a generated PDF did not qualify with its subject");
  // Once more outside the timed loop: how often the reader goes to the system for bytes, and how
  // large the files are.
  std::uint64_t systemReads = 0;
  std::uint64_t bytes = 0;
  for (const std::string& path : paths) {
    auto file = std::make_shared<FileByteSource>(path);
    bytes += file->Size();
    ReadPdf(file, path);
    systemReads += file->SystemReads();
  }
  state.counters["system_reads_per_file"] = static_cast<double>(systemReads) / kFileCount;
  state.counters["bytes_per_file"] = static_cast<double>(bytes) / kFileCount;
  state.counters["files"] = kFileCount;
  state.counters["workers"] = workers;
}

// One thread: the work each document costs.
void BM_ReadPdfProperties(benchmark::State& state) { ReadAllPdfs(state, 1); }
// As quorvane-cli props reads: one worker per processor.
void BM_ReadPdfPropertiesAsProps(benchmark::State& state) { ReadAllPdfs(state, WorkerCount()); }

BENCHMARK(BM_OpenReadFirst4KiBLast64KiBClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPdfProperties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPdfPropertiesAsProps)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvane
