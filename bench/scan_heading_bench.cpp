// Reading the heading of scanned pages (text recognition of page 1) against reading it from the
// text layer of the same pages, in the same run: 50 generated letters, each a page of text with a
// title of its own, written as a PDF and as its scan (the page rendered at 200 dpi in gray, the
// picture alone wrapped as a PDF). Rates are per second of the process's CPU time, so per core
// whatever threads Tesseract starts; `equal` is the share of scans whose heading is the title.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pdf/page_picture.h"
#include "pdf/pdf_heading.h"
#include "tests/pdf/pdf_writer.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

constexpr int kScans = 50;
constexpr const char* kWords[] = {"Annual", "Report",  "Harbour", "Survey",  "Northern",  "Forest", "Budget",
                                  "Review", "Council", "River",   "Station", "Garden",    "Museum", "Library",
                                  "Market", "Bridge",  "Valley",  "Energy",  "Transport", "Water",  "Schools"};
constexpr int kWordCount = static_cast<int>(std::size(kWords));

// The title of letter `number`: three to five words, none twice in a row.
std::string Title(int number) {
  std::string title;
  const int words = 3 + number % 3;
  for (int i = 0; i < words; ++i) {
    if (i > 0) title += ' ';
    title += kWords[(number * 7 + i * 5 + i * i) % kWordCount];
  }
  return title;
}

std::string Page(const std::string& resources, const std::string& content) {
  return test::LiteralPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources " + resources + " /Contents 4 0 R >>",
       "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"},
      "/Root 1 0 R");
}

// A letter: a dated line at 11 pt, the title at 24 pt, and a body of 11 pt lines.
std::string TextPage(int number) {
  std::string content = "BT /F1 11 Tf 72 770 Td (Office of the Council, " + std::to_string(1 + number % 28) +
                        " May 2004) Tj ET\nBT /F2 24 Tf 72 720 Td (" + Title(number) + ") Tj ET\n";
  for (int line = 0; line < 20; ++line) {
    content += "BT /F1 11 Tf 72 " + std::to_string(680 - 15 * line) +
               " Td (The survey measured every station twice and found the walls in good repair.) Tj ET\n";
  }
  return Page(
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 << /Type /Font "
      "/Subtype /Type1 /BaseFont /Helvetica-Bold >> >> >>",
      content);
}

// The scan of `text`: its picture at 200 dpi as the only thing on an A4 page.
std::string ScanOf(const std::string& text) {
  const auto picture = RenderPageOne(TPdfSource::Memory(text.data(), text.size()));
  if (!picture) return {};
  const std::string pixels(picture->pixels.begin(), picture->pixels.end());
  const std::string data = test::Deflated(pixels);
  const std::string image = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(picture->width) + " /Height " +
                            std::to_string(picture->height) +
                            " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                            std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  std::string pdf = test::LiteralPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /Im1 5 0 R >> >> /Contents 4 "
       "0 R >>",
       "<< /Length 31 >>\nstream\nq 595 0 0 842 0 0 cm /Im1 Do Q\nendstream", image},
      "/Root 1 0 R");
  return pdf;
}

struct TLetters {
  test::TempFolder folder;
  std::vector<std::string> texts, scans, titles;
};

const TLetters& Letters() {
  static const TLetters* letters = [] {
    auto* made = new TLetters;
    for (int i = 0; i < kScans; ++i) {
      const std::string text = TextPage(i);
      made->titles.push_back(Title(i));
      made->texts.push_back(made->folder.Write("text-" + std::to_string(i) + ".pdf", text));
      made->scans.push_back(made->folder.Write("scan-" + std::to_string(i) + ".pdf", ScanOf(text)));
    }
    return made;
  }();
  return *letters;
}

void Headings(benchmark::State& state, const std::vector<std::string>& paths, const THeadingOptions& options) {
  const TLetters& letters = Letters();
  std::size_t equal = 0;
  for (auto _ : state) {
    equal = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) equal += ReadPdfHeading(paths[i], options) == letters.titles[i];
  }
  state.counters["documents"] =
      benchmark::Counter(static_cast<double>(paths.size()), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["equal"] = static_cast<double>(equal) / static_cast<double>(paths.size());
}

void BM_ScanHeadings(benchmark::State& state) { Headings(state, Letters().scans, THeadingOptions{true}); }
void BM_TextLayerHeadings(benchmark::State& state) { Headings(state, Letters().texts, THeadingOptions{}); }

BENCHMARK(BM_ScanHeadings)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TextLayerHeadings)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
