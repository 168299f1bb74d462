// Reading the heading of page 1 of PDFs against poppler's own extraction of that page's text
// (page::text_list() and page::text(), each after opening the document), in the same run: over the
// PDFs of tests/data and over the shared corpus of real PDFs when it is there.
#include <benchmark/benchmark.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pdf/pdf_heading.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

// Searches subfolders too. A folder that does not exist makes the iterator throw, so callers pass
// one that is there.
std::vector<std::string> PdfsIn(const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    // poppler alone never ends on the two forms whose field trees branch without end, nor on the
    // page of 2^24 - 1 nested form draws
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || extension == ".md" || extension == ".tsv" || name == "shared-unnamed-field.pdf" ||
        name == "qpdf-heading-field-tree.pdf" || name == "qpdf-heading-nested-forms-24.pdf") {
      continue;
    }
    // The test looks at the folder passed in, not at the entry's own parent. Under a folder called
    // data only .pdf files count, since other formats lie there too; under any other folder a file
    // with another extension or none is kept.
    if (folder.filename() != "data" || extension == ".pdf") paths.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting gives every run the same sequence of files.
  std::sort(paths.begin(), paths.end());
  return paths;
}

const std::vector<std::string>& Fixtures() {
  static const std::vector<std::string> paths = PdfsIn(test::SourceDir() + "/tests/data");
  return paths;
}

// Without the shared folder the list is empty, which the benchmarks report as skipped. The search
// runs once, at the first call.
const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> paths = [] {
    const auto folder = test::SharedDir("corpus-pdf", "QUORVANE_PDF_CORPUS");
    return folder ? PdfsIn(*folder) : std::vector<std::string>();
  }();
  return paths;
}

// Drops poppler's messages about damaged files, which would otherwise be printed within the timed
// loop.
void IgnoreMessage(const std::string&, void*) {}

template <typename TExtract>
void PopplerPageOne(benchmark::State& state, const std::vector<std::string>& paths, TExtract extract) {
  // Returns before the loop, since an empty list would otherwise time nothing and look very fast.
  if (paths.empty()) return state.SkipWithError("no PDFs to read");
  poppler::set_debug_error_function(IgnoreMessage, nullptr);
  for (auto _ : state) {
    for (const std::string& path : paths) {
      // Opening is timed as well, because ReadPdfHeading also starts from a path. The page is
      // declared after the document and so is destroyed before it.
      const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
      // Files that poppler cannot open, locked ones and those without pages are passed over, yet
      // they stay in the files counter.
      if (!document || document->is_locked() || document->pages() < 1) continue;
      const std::unique_ptr<poppler::page> page(document->create_page(0));
      if (page) extract(*page);
    }
  }
  state.counters["files"] = static_cast<double>(paths.size());
}

// Handing the result to DoNotOptimize keeps the compiler from dropping the extraction as unused.
void TextList(const poppler::page& page) { benchmark::DoNotOptimize(page.text_list()); }
void Text(const poppler::page& page) { benchmark::DoNotOptimize(page.text()); }

void Headings(benchmark::State& state, const std::vector<std::string>& paths) {
  if (paths.empty()) return state.SkipWithError("no PDFs to read");
  for (auto _ : state) {
    for (const std::string& path : paths) benchmark::DoNotOptimize(ReadPdfHeading(path));
  }
  state.counters["files"] = static_cast<double>(paths.size());
}

// The list is an argument, so it is built before the timed loop starts and the folder search is
// not measured.
void BM_FixturesPopplerTextList(benchmark::State& state) { PopplerPageOne(state, Fixtures(), TextList); }
void BM_FixturesPopplerText(benchmark::State& state) { PopplerPageOne(state, Fixtures(), Text); }
void BM_FixturesHeading(benchmark::State& state) { Headings(state, Fixtures()); }
void BM_CorpusPopplerTextList(benchmark::State& state) { PopplerPageOne(state, Corpus(), TextList); }
void BM_CorpusPopplerText(benchmark::State& state) { PopplerPageOne(state, Corpus(), Text); }
void BM_CorpusHeading(benchmark::State& state) { Headings(state, Corpus()); }

// The time shown is for one pass over the whole list, so divide it by the files counter for the
// cost of a file: 500 ms over 250 files is 2 ms each.
BENCHMARK(BM_FixturesPopplerTextList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixturesPopplerText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixturesHeading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorpusPopplerTextList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorpusPopplerText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorpusHeading)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
