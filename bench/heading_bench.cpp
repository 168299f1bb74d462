// Reading the heading of 2,000 generated .docx files against reading their properties, in the same
// run: the heading may cost at most twice as much. The packages are LibreOffice's
// tests/data/heading-title.docx with a main part of their own each, as documents of one template
// are: a few plain lines (0 to 4, a cover page's) before the title-styled paragraph, and every tenth
// without a title at all, so that its whole body (five paragraphs) is read. The same with a title
// that comes only after 40 plain paragraphs shows how the cost grows with the text read before it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "summary/document_heading.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

constexpr int kFileCount = 2'000;
constexpr int kCoverLines = 5;
constexpr int kFarDownParagraphs = 40;
constexpr int kUntitledEvery = 10;

std::string Paragraph(const std::string& text, const char* style) {
  return std::string("<w:p><w:pPr><w:pStyle w:val=\"") + style +
         "\"/><w:bidi w:val=\"0\"/><w:jc w:val=\"left\"/>"
         "<w:rPr></w:rPr></w:pPr><w:r><w:rPr></w:rPr><w:t>" +
         text + "</w:t></w:r></w:p>";
}

// The template's main part with the body of document `number`: `plain` paragraphs before the title.
std::string DocumentVariant(const std::string& document, int number, int plain) {
  const std::string n = std::to_string(number);
  std::string body;
  for (int i = 0; i < plain; ++i) {
    body += Paragraph("Paragraph " + std::to_string(i) + " of the introduction to report " + n, "Normal");
  }
  if (number % kUntitledEvery != 0) body += Paragraph("Quarterly report " + n, "Title");
  body += Paragraph("The body text follows here.", "Normal");
  const std::size_t start = document.find("<w:body>") + 8;
  const std::size_t end = document.find("<w:sectPr");
  return document.substr(0, start) + body + document.substr(end);
}

// The documents, with a title after a few lines (`farDown` false) or after 40 paragraphs.
const bench::TBenchFolder& Folder(bool farDown) {
  static const std::vector<test::ZipEntry> entries =
      test::ZipEntries(test::ReadFile(test::SourceDir() + "/tests/data/heading-title.docx"));
  const auto make = [](bool far) {
    return [far](int i) {
      std::vector<test::ZipEntry> variant = entries;
      for (auto& entry : variant) {
        if (entry.name != "word/document.xml") continue;
        const bool untitled = i % kUntitledEvery == 0;
        entry.content = DocumentVariant(entry.content, i,
                                        far        ? kFarDownParagraphs
                                        : untitled ? kCoverLines
                                                   : i % kCoverLines);
      }
      return test::ZipBytes(variant);
    };
  };
  const auto name = [](int i) { return "document" + std::to_string(i) + ".docx"; };
  static const bench::TBenchFolder near(kFileCount, name, make(false));
  static const bench::TBenchFolder far(kFileCount, name, make(true));
  return farDown ? far : near;
}

void ReadProperties(benchmark::State& state, bool farDown) {
  int qualified = 0;
  for (auto _ : state) {
    qualified = 0;
    for (const std::string& path : Folder(farDown).Paths()) {
      TSummaryInformation info;
      qualified += ReadDocumentAndFormat(path, info).verdict == TDocumentVerdict::Qualifies ? 1 : 0;
      benchmark::DoNotOptimize(info.Title);
    }
  }
  if (qualified != kFileCount) state.SkipWithError("a generated package did not qualify");
  state.counters["files"] = kFileCount;
}

void ReadHeadings(benchmark::State& state, bool farDown) {
  int titled = 0;
  for (auto _ : state) {
    titled = 0;
    for (const std::string& path : Folder(farDown).Paths()) {
      const std::string heading = ReadDocumentHeading(path);
      titled += heading.starts_with("Quarterly report") ? 1 : 0;
    }
  }
  if (titled != kFileCount - kFileCount / kUntitledEvery) state.SkipWithError("a heading was not found");
  state.counters["files"] = kFileCount;
}

void BM_ReadProperties(benchmark::State& state) { ReadProperties(state, false); }
void BM_ReadHeading(benchmark::State& state) { ReadHeadings(state, false); }
void BM_ReadPropertiesTitleFarDown(benchmark::State& state) { ReadProperties(state, true); }
void BM_ReadHeadingTitleFarDown(benchmark::State& state) { ReadHeadings(state, true); }

BENCHMARK(BM_ReadProperties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHeading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPropertiesTitleFarDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHeadingTitleFarDown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
