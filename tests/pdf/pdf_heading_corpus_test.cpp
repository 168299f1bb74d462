// The heading over the shared corpus of real PDFs (many odd or broken on purpose): every file answers
// within the time limit and prints nothing, and the heading agrees with an independent reading that
// applies the same rule to pdfminer's layout (tests/pdf/pdfminer_heading.py), exactly on the
// fixtures and for most of the corpus. The two libraries differ in ways no rule removes: pdfminer
// gives "(cid:N)" for glyphs without a Unicode mapping that poppler maps through the font, they
// repair broken files differently, they build lines and character boxes by their own measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/pdf/heading_in_child.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

using test::SourceDir;

constexpr std::chrono::seconds kReadLimit{20};
// The share of the files pdfminer reads whose headings agree; 90% did when this was written.
constexpr double kMinAgreement = 0.85;

struct TOracleHeading {
  bool read = false;
  std::string heading;
};

// pdfminer's headings of the PDFs at `paths`, by path; empty when python3 with pdfminer is missing.
std::map<std::string, TOracleHeading> PdfminerHeadings(const std::vector<std::string>& paths) {
  std::string command = "/usr/bin/python3 -c 'import pdfminer' 2>/dev/null && /usr/bin/python3 " + SourceDir() +
                        "/tests/pdf/pdfminer_heading.py";
  for (const std::string& path : paths) command += " '" + path + "'";
  std::map<std::string, TOracleHeading> headings;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return headings;
  std::string line;
  for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    if (tab1 != std::string::npos && tab2 != std::string::npos) {
      headings[line.substr(0, tab1)] = {line.substr(tab1 + 1, tab2 - tab1 - 1) == "ok", line.substr(tab2 + 1)};
    }
    line.clear();
  }
  return headings;
}

std::vector<std::string> PdfFiles(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && extension != ".md" && extension != ".tsv") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PdfHeadingCorpus, FixturesReadAsPdfminerReadsThem) {
  std::vector<std::string> fixtures;
  for (const std::string& file : PdfFiles(SourceDir() + "/tests/data")) {
    // pdfminer draws all 2^24 - 1 forms of this one
    if (file.ends_with(".pdf") && !file.ends_with("nested-forms-24.pdf")) fixtures.push_back(file);
  }
  const auto oracle = PdfminerHeadings(fixtures);
  if (oracle.empty()) GTEST_SKIP() << "/usr/bin/python3 with pdfminer is not available";
  for (const std::string& file : fixtures) {
    const auto found = oracle.find(file);
    ASSERT_NE(found, oracle.end()) << file;
    EXPECT_EQ(test::ReadPdfHeadingInChild(file, kReadLimit).heading, found->second.heading) << file;
  }
}

TEST(PdfHeadingCorpus, EveryFileAnswersAndMostAgreeWithPdfminer) {
  const auto corpus = test::SharedDir("corpus-pdf", "QUORVANE_PDF_CORPUS");
  if (!corpus) GTEST_SKIP() << "the shared PDF corpus (../shared/corpus-pdf) is not there";
  const std::vector<std::string> files = PdfFiles(*corpus);
  std::map<std::string, std::string> ours;
  std::vector<std::pair<double, std::string>> times;
  for (const std::string& file : files) {
    const test::THeadingRun run = test::ReadPdfHeadingInChild(file, kReadLimit);
    EXPECT_TRUE(run.finished) << file << ": no heading within " << kReadLimit.count() << " s, or a crash";
    EXPECT_EQ(run.errorOutput, "") << file << ": printed on standard error";
    ours[file] = run.heading;
    times.emplace_back(run.seconds, file);
  }
  std::sort(times.rbegin(), times.rend());
  for (std::size_t i = 0; i < std::min<std::size_t>(3, times.size()); ++i) {
    std::printf("slowest: %.3f s %s\n", times[i].first, times[i].second.c_str());
  }

  const auto oracle = PdfminerHeadings({corpus->string()});
  if (oracle.empty()) GTEST_SKIP() << "/usr/bin/python3 with pdfminer is not available";
  std::size_t compared = 0, agreed = 0;
  for (const auto& [file, heading] : ours) {
    const auto found = oracle.find(file);
    if (found == oracle.end() || !found->second.read) continue;
    ++compared;
    if (found->second.heading == heading) {
      ++agreed;
    } else {
      std::printf("differs: %s\n  poppler:  %s\n  pdfminer: %s\n", file.c_str(), heading.c_str(),
                  found->second.heading.c_str());
    }
  }
  std::printf("%zu of %zu files that pdfminer reads have the same heading (%zu files)\n", agreed, compared,
              files.size());
  EXPECT_GE(static_cast<double>(agreed), kMinAgreement * static_cast<double>(compared));
}

}  // namespace
}  // namespace quorvane
