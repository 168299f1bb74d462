// Reading the properties of 10,000 OOXML packages, as `quorvane-cli props` does, against a baseline
// that opens each file, reads its last 64 KiB (where a zip keeps its central directory) and closes
// it. The packages are LibreOffice's tests/data/lo-writer.docx with a different core part each.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/bench_files.h"
#include "packages/package_reader.h"
#include "platform/ordered_work.h"
#include "storage/byte_source.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

constexpr int kFileCount = 10'000;
constexpr std::size_t kTailBytes = 64 * 1024;

// The template's core part with texts, dates and counts of its own for document `number`.
std::string CoreVariant(int number) {
  const std::string n = std::to_string(number);
  const std::string day = std::to_string(10 + number % 18);
  std::string children = "<dc:title>Quarterly report " + n + "</dc:title><dc:creator>Ada Lovelace</dc:creator>" +
                         "<cp:lastModifiedBy>Charles Babbage " + n + "</cp:lastModifiedBy><cp:revision>" + n +
                         "</cp:revision><dcterms:created>2004-03-" + day + "T14:07:33Z</dcterms:created>" +
                         "<dcterms:modified>2010-06-" + day + "T09:00:00+02:00</dcterms:modified>";
  if (number % 2 == 0) children += "<dc:subject>Finance</dc:subject><cp:keywords>budget, forecast</cp:keywords>";
  if (number % 3 == 0) children += "<dc:description>" + std::string(number % 500, 'x') + "</dc:description>";
  if (number % 5 == 0) children += "<cp:category>Reports</cp:category>";
  return test::CorePart(children);
}

const bench::TBenchFolder& Folder() {
  static const std::vector<test::ZipEntry> entries =
      test::ZipEntries(test::ReadFile(test::SourceDir() + "/tests/data/lo-writer.docx"));
  static const bench::TBenchFolder folder(
      kFileCount, [](int i) { return "document" + std::to_string(i) + ".docx"; },
      [](int i) {
        std::vector<test::ZipEntry> variant = entries;
        for (auto& entry : variant) {
          if (entry.name == "docProps/core.xml") entry.content = CoreVariant(i);
        }
        return test::ZipBytes(variant);
      });
  return folder;
}

void BM_OpenReadLast64KiBClose(benchmark::State& state) {
  bench::OpenReadClose(state, Folder().Paths(), kTailBytes, bench::TBaselinePiece::End);
}

// Reads every package with `workers` threads, the results taken in the paths' order as `props`
// takes them.
void ReadAllPackages(benchmark::State& state, unsigned workers) {
  const auto& paths = Folder().Paths();
  int qualified = 0;
  for (auto _ : state) {
    qualified = 0;
    ProduceInOrder(
        paths.size(), workers,
        [&paths](std::size_t item) {
          TSummaryInformation info;
          const TDocumentVerdict verdict = ReadDocumentAndFormat(paths[item], info).verdict;
          return std::make_pair(verdict, std::move(info));
        },
        [&qualified](std::size_t, const auto& reading) {
          qualified += reading.first == TDocumentVerdict::Qualifies ? 1 : 0;
          benchmark::DoNotOptimize(reading.second.Title);
        });
  }
  if (qualified != kFileCount) state.SkipWithError("a generated package did not qualify");
  // Once more outside the timed loop: how often the reader goes to the system for bytes.
  std::uint64_t systemReads = 0;
  for (const std::string& path : paths) {
    auto file = std::make_shared<FileByteSource>(path);
    IsStorageFile(*file);  // the signature test the reader makes first
    ReadZipPackage(file);
    systemReads += file->SystemReads();
  }
  state.counters["system_reads_per_file"] = static_cast<double>(systemReads) / kFileCount;
  state.counters["files"] = kFileCount;
  state.counters["workers"] = workers;
}

// One thread: the work each document costs.
void BM_ReadPackageProperties(benchmark::State& state) { ReadAllPackages(state, 1); }
// As quorvane-cli props reads: one worker per processor.
void BM_ReadPackagePropertiesAsProps(benchmark::State& state) { ReadAllPackages(state, WorkerCount()); }

BENCHMARK(BM_OpenReadLast64KiBClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPackageProperties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPackagePropertiesAsProps)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvane
