// LoadSummaryInfo and the lines of quorvane-cli props over a folder of 10,000 small compound files,
// against a baseline that only opens each file, reads its first 4 KiB and closes it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "storage/byte_source.h"
#include "summary/summary_reader.h"
#include "tests/support/compound_file_writer.h"
#include "tests/support/property_set_builder.h"
#include "tools/line_output.h"
#include "tools/props_line.h"

namespace quorvane {
namespace {

constexpr int kFileCount = 10'000;

// One document as an office program would save it: summary and document-summary streams in the
// mini stream, and a main stream of regular sectors.
std::vector<std::uint8_t> Document(int number) {
  using namespace test;
  const std::string n = std::to_string(number);
  const Bytes summary = PropertySetBuilder()
                            .Add(1, TypedI2(1252))
                            .Add(2, TypedLpstr("Quarterly report " + n))
                            .Add(3, TypedLpstr("Finance"))
                            .Add(4, TypedLpstr("Ada Lovelace"))
                            .Add(5, TypedLpstr("budget; forecast"))
                            .Add(6, TypedLpstr("Figures for the board"))
                            .Add(7, TypedLpstr("Normal.dot"))
                            .Add(8, TypedLpstr("Charles Babbage"))
                            .Add(9, TypedLpstr(n))
                            .Add(10, TypedFileTime(54'000'000'000ULL))
                            .Add(11, TypedFileTime(127'229'692'530'000'000ULL))
                            .Add(12, TypedFileTime(127'229'692'530'000'000ULL + number * 10'000'000ULL))
                            .Add(13, TypedFileTime(127'230'000'000'000'000ULL))
                            .Add(14, TypedI4(3))
                            .Add(15, TypedI4(1234 + number))
                            .Add(16, TypedI4(5678))
                            .Add(18, TypedLpstr("Microsoft Word 8.0"))
                            .Build();
  TCompoundFileWriter writer;
  writer.AddStream(u"WordDocument", std::vector<std::uint8_t>(8192, static_cast<std::uint8_t>(number)));
  writer.AddStream(u"1Table", std::vector<std::uint8_t>(4096, 1));
  writer.AddStream(u"\u0005SummaryInformation", summary);
  writer.AddStream(u"\u0005DocumentSummaryInformation", PropertySetBuilder().Build());
  return writer.Bytes();
}

const bench::TBenchFolder& Folder() {
  static const bench::TBenchFolder folder(
      kFileCount, [](int i) { return "document" + std::to_string(i) + ".doc"; },
      [](int i) {
        const std::vector<std::uint8_t> bytes = Document(i);
        return std::string(bytes.begin(), bytes.end());
      });
  return folder;
}

void BM_OpenRead4KiBClose(benchmark::State& state) {
  bench::OpenReadClose(state, Folder().Paths(), 4096, bench::TBaselinePiece::Start);
}

void BM_LoadSummaryInfo(benchmark::State& state) {
  const auto& paths = Folder().Paths();
  int qualified = 0;
  for (auto _ : state) {
    qualified = 0;
    for (const std::string& path : paths) {
      TSummaryInformation info;
      qualified += LoadSummaryInfo(path, info) ? 1 : 0;
      benchmark::DoNotOptimize(info.WordCount);
    }
  }
  if (qualified != kFileCount) state.SkipWithError("a generated document did not qualify");
  // The same reads once more, outside the timed loop, counting the bytes the system delivered.
  std::uint64_t fromFile = 0;
  for (const std::string& path : paths) {
    auto file = std::make_shared<FileByteSource>(path);
    TSummaryInformation info;
    IsStorageFile(*file);
    ReadSummaryStorage(*OpenRootStorage(file), info);
    fromFile += file->BytesRead();
  }
  state.counters["bytes_read_per_file"] = static_cast<double>(fromFile) / kFileCount;
  state.counters["files"] = kFileCount;
}

// What quorvane-cli props does for each document on one thread: its line, read and built, written
// through the output's buffer (to /dev/null, so that no terminal or disk is timed).
void BM_PropsLines(benchmark::State& state) {
  std::vector<TListedPath> paths;
  for (const std::string& path : Folder().Paths()) paths.push_back({path, std::nullopt});
  const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  bool failed = false;
  for (auto _ : state) {
    cli::TLineOutput output(sink);
    for (const TListedPath& path : paths) {
      failed = cli::AppendPropsLine(path, false, {}, output.Buffer()) || failed;
      output.Written();
    }
  }
  ::close(sink);
  if (failed) state.SkipWithError("a generated document could not be read");
  state.counters["files"] = kFileCount;
}

// The reader's own work, without the file system: one document held in memory.
void BM_ReadSummaryFromMemory(benchmark::State& state) {
  const std::vector<std::uint8_t> document = Document(1);
  for (auto _ : state) {
    TSummaryInformation info;
    ReadSummaryStorage(*OpenRootStorage(std::make_shared<MemoryByteSource>(document)), info);
    benchmark::DoNotOptimize(info.WordCount);
  }
}

// A directory of 65,000 streams whose names all match the summary stream's (they differ only in
// the first character, which is not examined), against the same directory whose names match
// nothing: reading the first may cost about what listing the second does, in time linear in
// the number of streams.
constexpr int kManyStreams = 65'000;

std::vector<std::uint8_t> ManyStreams(bool namedLikeSummary) {
  TCompoundFileWriter writer;
  const test::Bytes summary = test::PropertySetBuilder().Add(2, test::TypedLpstr("Title")).Build();
  for (int i = 0; i < kManyStreams; ++i) {
    const auto first = static_cast<char16_t>(0x100 + i);
    writer.AddStream(std::u16string(1, first) + (namedLikeSummary ? u"SummaryInformation" : u"OtherInformation!!"),
                     summary);
  }
  return writer.Bytes();
}

void ReadManyStreams(benchmark::State& state, bool namedLikeSummary) {
  const std::vector<std::uint8_t> document = ManyStreams(namedLikeSummary);
  bool qualified = false;
  for (auto _ : state) {
    TSummaryInformation info;
    qualified = ReadSummaryStorage(*OpenRootStorage(std::make_shared<MemoryByteSource>(document)), info);
    benchmark::DoNotOptimize(info.Title);
  }
  if (qualified != namedLikeSummary) state.SkipWithError("the generated document was not read as meant");
  state.counters["streams"] = kManyStreams;
}

void BM_ListManyOtherStreams(benchmark::State& state) { ReadManyStreams(state, false); }
void BM_ReadManySummaryNamedStreams(benchmark::State& state) { ReadManyStreams(state, true); }

BENCHMARK(BM_OpenRead4KiBClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSummaryInfo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropsLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSummaryFromMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListManyOtherStreams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManySummaryNamedStreams)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
