// Reading the properties of 10,000 OOXML packages, as `quorvane-cli props` does, against a baseline
// that opens each file, reads its last 64 KiB (where a zip keeps its central directory) and closes
// it. The packages are LibreOffice's tests/data/lo-writer.docx with a different core part each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"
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

class PackageFolder {
 public:
  PackageFolder() {
    const std::vector<test::ZipEntry> entries =
        test::ZipEntries(test::ReadFile(test::SourceDir() + "/tests/data/lo-writer.docx"));
    for (int i = 0; i < kFileCount; ++i) {
      std::vector<test::ZipEntry> variant = entries;
      for (auto& entry : variant) {
        if (entry.name == "docProps/core.xml") entry.content = CoreVariant(i);
      }
      paths_.push_back(folder_.Write("document" + std::to_string(i) + ".docx", test::ZipBytes(variant)));
    }
  }
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  test::TempFolder folder_;
  std::vector<std::string> paths_;
};

const PackageFolder& Folder() {
  static const PackageFolder folder;
  return folder;
}

void BM_OpenReadLast64KiBClose(benchmark::State& state) {
  const auto& paths = Folder().Paths();
  std::vector<char> buffer(kTailBytes);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat info {};
      ::fstat(fd, &info);
      const off_t start = info.st_size > static_cast<off_t>(kTailBytes) ? info.st_size - kTailBytes : 0;
      const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), start);
      ::close(fd);
      bytes += got > 0 ? static_cast<std::uint64_t>(got) : 0;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes_read_per_file"] = static_cast<double>(bytes) / kFileCount;
  state.counters["files"] = kFileCount;
}

void BM_ReadPackageProperties(benchmark::State& state) {
  const auto& paths = Folder().Paths();
  int qualified = 0;
  for (auto _ : state) {
    qualified = 0;
    for (const std::string& path : paths) {
      TSummaryInformation info;
      qualified += ReadDocumentAndFormat(path, info).verdict == TDocumentVerdict::Qualifies ? 1 : 0;
      benchmark::DoNotOptimize(info.Title);
    }
  }
  if (qualified != kFileCount) state.SkipWithError("a generated package did not qualify");
  state.counters["files"] = kFileCount;
}

BENCHMARK(BM_OpenReadLast64KiBClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPackageProperties)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
