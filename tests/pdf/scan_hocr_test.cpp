// Text recognition through Tesseract's library against the tesseract command on the same picture:
// its hOCR output gives the same lines (box, row height, text), and the heading rule over them the
// same heading. Skipped, saying so, where the command or the language data is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ocr/recognised_lines.h"
#include "pdf/page_picture.h"
#include "pdf/scan_heading.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

constexpr const char* kTesseract = "/usr/bin/tesseract";

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                          {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::strlen(entity), character);
  }
  return text;
}

// The lines of an hOCR page: each line's box and x_size, its words joined with a space, and the
// mean of their confidences.
std::vector<TRecognisedLine> HocrLines(const std::string& hocr) {
  static const std::regex kSpan(
      "<span class='(ocr_line|ocr_header|ocr_caption|ocr_textfloat|ocrx_word)'[^>]*title=[\"']bbox (\\d+) (\\d+) "
      "(\\d+) (\\d+);([^\"']*)[\"'][^>]*>([^<]*)");  // a word may name its language after its title
  static const std::regex kSize("x_size ([0-9.]+)");
  static const std::regex kConfidence("x_wconf ([0-9.]+)");
  std::vector<TRecognisedLine> lines;
  std::size_t words = 0;
  for (auto at = std::sregex_iterator(hocr.begin(), hocr.end(), kSpan); at != std::sregex_iterator(); ++at) {
    const std::smatch& span = *at;
    std::smatch value;
    const std::string attributes = span[6];
    if (span[1] != "ocrx_word") {
      TRecognisedLine line;
      line.left = std::stoi(span[2]);
      line.top = std::stoi(span[3]);
      line.right = std::stoi(span[4]);
      line.bottom = std::stoi(span[5]);
      if (std::regex_search(attributes, value, kSize)) line.rowHeight = std::stod(value[1]);
      lines.push_back(line);
      words = 0;
    } else if (!lines.empty()) {
      TRecognisedLine& line = lines.back();
      if (words > 0) line.text += ' ';
      line.text += Unescaped(span[7]);
      const double confidence = std::regex_search(attributes, value, kConfidence) ? std::stod(value[1]) : 0;
      line.confidence = (line.confidence * static_cast<double>(words) + confidence) / static_cast<double>(words + 1);
      ++words;
    }
  }
  return lines;
}

// The tesseract command's hOCR of `picture`, written as a PGM file; "" when it does not run.
std::string CommandHocr(const TGrayImage& picture, const test::TempFolder& folder) {
  std::string pgm = "P5\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  pgm.append(picture.pixels.begin(), picture.pixels.end());
  const std::string image = folder.Write("page.pgm", pgm);
  const std::string command = std::string(kTesseract) + " '" + image + "' stdout -l " + RecognitionLanguages() +
                              " --dpi " + std::to_string(picture.dotsPerInch) + " --psm 3 hocr 2>/dev/null";
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string hocr;
  if (!pipe) return hocr;
  for (int c; (c = std::fgetc(pipe.get())) != EOF;) hocr += static_cast<char>(c);
  return hocr;
}

std::string WithoutNewline(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

TEST(ScanHocr, TheLibraryReadsAsTheTesseractCommandReads) {
  if (!std::ifstream(kTesseract)) GTEST_SKIP() << kTesseract << " is not installed (Debian's tesseract-ocr)";
  if (RecognitionLanguages().empty()) GTEST_SKIP() << "no Tesseract language data is installed";
  const test::TempFolder folder;
  for (const char* name : {"scan-letter-en.pdf", "scan-letter-fr.pdf"}) {
    const auto picture = RenderPageOne(TPdfSource::File(test::SourceDir() + "/tests/data/" + name));
    ASSERT_TRUE(picture) << name;
    const std::vector<TRecognisedLine> theirs = HocrLines(CommandHocr(*picture, folder));
    const std::vector<TRecognisedLine> ours = RecogniseLines(*picture);
    ASSERT_GE(theirs.size(), 4u) << name << ": the command read no lines";
    ASSERT_EQ(ours.size(), theirs.size()) << name;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(WithoutNewline(ours[i].text), theirs[i].text) << name << " line " << i;
      EXPECT_EQ(ours[i].left, theirs[i].left) << name << " line " << i;
      EXPECT_EQ(ours[i].top, theirs[i].top) << name << " line " << i;
      EXPECT_EQ(ours[i].right, theirs[i].right) << name << " line " << i;
      EXPECT_EQ(ours[i].bottom, theirs[i].bottom) << name << " line " << i;
      EXPECT_NEAR(ours[i].rowHeight, theirs[i].rowHeight, 0.01) << name << " line " << i;
      EXPECT_NEAR(ours[i].confidence, theirs[i].confidence, 5) << name << " line " << i;
    }
    EXPECT_EQ(RecognisedHeading(ours, picture->dotsPerInch), RecognisedHeading(theirs, picture->dotsPerInch)) << name;
  }
}

}  // namespace
}  // namespace quorvane
