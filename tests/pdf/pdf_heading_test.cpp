// The heading of real producers' PDFs (tests/data, see its README): each shows one part of the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pdf/page_one_plan.h"
#include "pdf/pdf_heading.h"
#include "pdf/pdf_limits.h"
#include "tests/pdf/heading_in_child.h"
#include "tests/pdf/pdf_writer.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using test::SourceDir;

constexpr std::chrono::seconds kReadLimit{20};
// Past the drawing budget a heading is found at once: poppler took seconds over these pages.
constexpr std::chrono::seconds kBudgetReadLimit{3};

struct THeadingCase {
  const char* file;
  const char* heading;
};

std::string DataFile(const char* name) { return SourceDir() + "/tests/data/" + name; }

void ExpectHeadings(const std::vector<THeadingCase>& cases) {
  for (const THeadingCase& c : cases) {
    const test::THeadingRun run = test::ReadPdfHeadingInChild(DataFile(c.file), kReadLimit);
    EXPECT_TRUE(run.finished) << c.file << ": no heading within " << kReadLimit.count() << " s";
    EXPECT_EQ(run.heading, c.heading) << c.file;
    EXPECT_EQ(run.errorOutput, "") << c.file << ": printed on standard error";
  }
}

TEST(PdfHeading, GhostscriptPagesShowEachRule) {
  ExpectHeadings({
      // two centred 20 pt lines under a 9 pt running head, over a 14 pt subtitle and 11 pt body
      {"gs-heading-two-line.pdf", "Annual Report on the Erosion of the Überlingen Shore"},
      // the right column's 16 pt heading starts beside the left heading's second line
      {"gs-heading-columns.pdf", "Field Notes from the Northern Lakes"},
      // a 20 pt stamp turned by 90 degrees and a 60 pt watermark turned by 35 degrees
      {"gs-heading-stamp.pdf", "Sediment Transport in Estuaries"},
      // 30 pt outside the crop box, 24 pt cut by its edge below the middle of the letters
      {"gs-heading-crop.pdf", "Quarterly Water Bulletin"},
      // /Rotate 90 with content drawn turned, so it reads upright; a 30 pt line turned back
      {"gs-heading-rotated-page.pdf", "Tide Tables for the Year"},
      // a 36 pt free-text annotation over the 18 pt title
      {"gs-heading-annotation.pdf", "Harbour Dredging Plan"},
      // a form field that shows its value at 28 pt, below the 18 pt title
      {"gs-heading-form.pdf", "Harbour Dredging Plan"},
      // every line 11 pt: the topmost line of three letters, under "12" and "Re"
      {"gs-heading-no-larger.pdf", "Minutes of the board meeting held in Münster"},
  });
}

TEST(PdfHeading, EncryptedCopiesOpenOnlyWithTheEmptyPassword) {
  ExpectHeadings({
      {"qpdf-heading-owner-only.pdf", "Annual Report on the Erosion of the Überlingen Shore"},
      {"qpdf-heading-user-password.pdf", ""},
  });
}

// poppler walks a form's whole field tree before it lays out a page; this one has 2^40 paths.
TEST(PdfHeading, AFormWhoseFieldTreeNeverEndsIsNotWalked) {
  ExpectHeadings({{"qpdf-heading-field-tree.pdf", "Branching Form Fields"}});
}

// Forms that each draw the next twice: 4,095 draws are drawn, 16,777,215 are left out, while the
// page's own text still counts.
TEST(PdfHeading, FormsDrawnTooOftenAreLeftOut) {
  ExpectHeadings({{"qpdf-heading-nested-forms-12.pdf", "Nested Forms Title"},
                  {"qpdf-heading-nested-forms-24.pdf", "Nested Forms Title"}});
}

// Page 1 of a catalog (1) whose page tree root (2) reaches the page (3) through `treeDepth` nodes
// (5 onwards), with a Helvetica title (4); its resources refer to a chain of `chainLength`
// dictionaries after them, and an annotation, when `annotated`, has the page copied.
std::string PdfOfDepths(int treeDepth, int chainLength, bool annotated) {
  const int firstNode = 5;
  const int annotation = firstNode + treeDepth;
  const int firstLink = annotation + 1;
  const auto reference = [](int number) { return std::to_string(number) + " 0 R"; };
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [" + reference(treeDepth > 0 ? firstNode : 3) + "] /Count 1 >>",
      "<< /Type /Page /Parent " + reference(treeDepth > 0 ? annotation - 1 : 2) +
          " /MediaBox [0 0 612 792] /Contents " + reference(annotation + 1 + chainLength) +
          " /Resources << /Font << /F1 4 0 R >> /Chain " + reference(chainLength > 0 ? firstLink : 4) + " >>" +
          (annotated ? " /Annots [" + reference(annotation) + "]" : "") + " >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  for (int level = 0; level < treeDepth; ++level) {
    const int node = firstNode + level;
    objects.push_back("<< /Type /Pages /Parent " + reference(level == 0 ? 2 : node - 1) + " /Kids [" +
                      reference(level + 1 < treeDepth ? node + 1 : 3) + "] /Count 1 >>");
  }
  objects.push_back("<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>");
  for (int link = 0; link < chainLength; ++link) {
    objects.push_back("<< /Next " + (link + 1 < chainLength ? reference(firstLink + link + 1) : "null") + " >>");
  }
  const std::string content = "BT /F1 24 Tf 72 700 Td (Deeply Nested Title) Tj ET";
  objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  return test::LiteralPdf(objects, "/Root 1 0 R");
}

// Annotated page 1 whose resources refer to a chain of `chainLength` dictionaries kept in one
// object stream, which qpdf parses all at once.
std::string PdfOfChainInObjectStream(int chainLength) {
  const std::string content = "BT /F1 24 Tf 72 700 Td (Deeply Nested Title) Tj ET";
  const std::vector<std::string> plain = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Annots [6 0 R] /Resources << /Font "
      "<< /F1 4 0 R >> /Chain 7 0 R >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"};
  std::string index;
  std::string objects;
  for (int link = 0; link < chainLength; ++link) {
    index += std::to_string(7 + link) + " " + std::to_string(objects.size()) + " ";
    objects += "<< /Next " + (link + 1 < chainLength ? std::to_string(8 + link) + " 0 R" : "null") + " >> ";
  }
  return test::PdfWithObjectStreamAfter(plain, index, objects, chainLength, chainLength);
}

// qpdf walks the page tree, and copies page 1 with what it refers to, one call within the next: a
// chain a few megabytes long overflows the stack. A page reached that deep has no heading.
// Page 1 at the end of a page tree `treeDepth` nodes deep whose nodes and page lie in one object
// stream: qpdf parses them all when it is first asked for one, and reads the file no more while it
// walks them.
std::string PdfOfTreeInObjectStream(int treeDepth) {
  const std::string content = "BT /F1 24 Tf 72 700 Td (Deeply Nested Title) Tj ET";
  const std::vector<std::string> plain = {
      "<< /Type /Catalog /Pages 4 0 R >>", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  const int page = 4 + treeDepth;
  std::string index;
  std::string objects;
  const auto add = [&](int number, const std::string& object) {
    index += std::to_string(number) + " " + std::to_string(objects.size()) + " ";
    objects += object + " ";
  };
  for (int level = 0; level < treeDepth; ++level) {
    const std::string parent = level == 0 ? "" : " /Parent " + std::to_string(3 + level) + " 0 R";
    add(4 + level, "<< /Type /Pages" + parent + " /Kids [" + std::to_string(5 + level) + " 0 R] /Count 1 >>");
  }
  add(page, "<< /Type /Page /Parent " + std::to_string(page - 1) +
                " 0 R /MediaBox [0 0 612 792] /Contents 3 0 R /Resources << /Font << /F1 2 0 R >> >> >>");
  return test::PdfWithObjectStreamAfter(plain, index, objects, treeDepth + 1, treeDepth + 1);
}

// qpdf walks the page tree, and copies page 1 with what it refers to, one call within the next: a
// chain a few megabytes long overflows the stack. A page reached that deep has no heading.
TEST(PdfHeading, ObjectsNestedTooDeeplyForQpdfAreNotRead) {
  struct TDepthCase {
    std::string name;
    std::string pdf;
    const char* heading;
  };
  const TDepthCase cases[] = {
      {"a tree 20 deep", PdfOfDepths(20, 0, false), "Deeply Nested Title"},
      {"a tree 60,000 deep", PdfOfDepths(60'000, 0, false), ""},
      {"a tree 20 deep in an object stream", PdfOfTreeInObjectStream(20), "Deeply Nested Title"},
      {"a tree 60,000 deep in an object stream", PdfOfTreeInObjectStream(60'000), ""},
      {"a copy taking in 100 objects", PdfOfDepths(0, 100, true), "Deeply Nested Title"},
      {"a copy taking in 100,000 objects", PdfOfDepths(0, 100'000, true), ""},
      {"a copy taking in 60,000 objects of an object stream", PdfOfChainInObjectStream(60'000), ""},
      {"100,000 objects read as they are", PdfOfDepths(0, 100'000, false), "Deeply Nested Title"},
  };
  const test::TempFolder folder;
  for (const TDepthCase& c : cases) {
    const test::THeadingRun run = test::ReadPdfHeadingInChild(folder.Write("depths.pdf", c.pdf), kReadLimit);
    EXPECT_TRUE(run.finished) << c.name << ": the reading did not end normally";
    EXPECT_EQ(run.heading, c.heading) << c.name;
  }
}

// qpdf reads a stream's /Length in the middle of reading the stream: page 1's content whose /Length
// is a stream whose /Length is the next, 20,000 times over, overflowed the stack while page 1 was
// copied. The chain is read as far as the stack allows, and the content still shows.
TEST(PdfHeading, AChainOfStreamsNamingEachOtherAsTheirLengthIsReadWithinTheStack) {
  const int chain = 20'000;
  const std::string content = "BT /F1 24 Tf 72 700 Td (Length Chain Title) Tj ET";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Annots [6 0 R] /Resources << /Font "
      "<< /F1 4 0 R >> >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length 7 0 R >>\nstream\n" + content + "\nendstream",
      "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"};
  for (int link = 0; link < chain; ++link) {
    const std::string length = link + 1 < chain ? std::to_string(8 + link) + " 0 R" : "1";
    objects.push_back("<< /Length " + length + " >>\nstream\nx\nendstream");
  }
  const test::TempFolder folder;
  const std::string path = folder.Write("length-chain.pdf", test::LiteralPdf(objects, "/Root 1 0 R"));
  const test::THeadingRun run = test::ReadPdfHeadingInChild(path, kReadLimit);
  EXPECT_TRUE(run.finished) << "the reading did not end normally";
  EXPECT_EQ(run.heading, "Length Chain Title");
}

// The heading's qpdf side decodes streams within the bounds the properties are read with, whether
// or not the properties of a PDF were read first: page 1 kept in an object stream that decodes to
// more than a stream may is not read.
TEST(PdfHeading, StreamsDecodeWithinTheirBound) {
  const std::string content = "BT /F1 24 Tf 72 700 Td (Compressed Page Title) Tj ET";
  const std::vector<std::string> plain = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  const std::string page =
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R /Resources << /Font << /F1 << /Type "
      "/Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>";
  const test::TempFolder folder;
  const auto heading = [&](const char* name, std::size_t padding) {
    const std::string pdf = test::PdfWithObjectStreamAfter(plain, "4 0 ", page, 1, 1, padding);
    return test::ReadPdfHeadingInChild(folder.Write(name, pdf), kReadLimit).heading;
  };
  EXPECT_EQ(heading("small.pdf", 1000), "Compressed Page Title");
  EXPECT_EQ(heading("bomb.pdf", kMaxDecodedStreamBytes), "");
}

// A page in Helvetica whose content is `content` compressed, and whose resources name the form
// XObjects `forms` (F0, F1, ... in order: each a form's content, compressed too).
std::string PdfOfDrawing(const std::string& content, const std::vector<std::string>& forms = {}) {
  const auto stream = [](const std::string& dictionary, const std::string& data) {
    const std::string deflated = test::Deflated(data);
    return "<< " + dictionary + " /Filter /FlateDecode /Length " + std::to_string(deflated.size()) + " >>\nstream\n" +
           deflated + "\nendstream";
  };
  std::string names;
  for (std::size_t form = 0; form < forms.size(); ++form)
    names += " /F" + std::to_string(form) + " " + std::to_string(6 + form) + " 0 R";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Resources << /Font << /F1 4 0 R >> "
      "/XObject <<" +
          names + " >> >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", stream("", content)};
  for (const std::string& form : forms)
    objects.push_back(stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]", form));
  return test::LiteralPdf(objects, "/Root 1 0 R");
}

// `count` strings of one to three letters at scattered places, in 8 pt Helvetica: poppler's
// text layout takes the longer the more of them lie apart.
std::string ScatteredText(int count) {
  std::string text = "BT /F1 8 Tf ";
  unsigned long long state = 1;
  for (int shown = 0; shown < count; ++shown) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;  // a linear congruential generator
    const unsigned long long bits = state >> 20;
    text += "1 0 0 1 " + std::to_string(bits % 600) + " " + std::to_string((bits >> 10) % 780) + " Tm (" +
            std::string(1 + (bits >> 20) % 3, static_cast<char>('a' + (bits >> 24) % 8)) + ") Tj ";
  }
  return text + "ET ";
}

// Page 1's drawing is measured before poppler sees it: its content decoded, and its forms' each
// time they are drawn, within kMaxPageContentBytes, and the bytes its text shows within
// kMaxPageShownBytes; past either it has no heading, found at once. Unbounded, poppler took 5 s
// over a gigabyte of content and 20 s over 79,000 scattered strings.
TEST(PdfHeading, PageOneIsDrawnWithinTheBudget) {
  const std::string title = "BT /F1 24 Tf 72 700 Td (Budget Title) Tj ET ";
  const auto repeated = [](const std::string& text, int times) {
    std::string all;
    for (int time = 0; time < times; ++time) all += text;
    return all;
  };
  const std::string drawsF1 = repeated("/F1 Do ", 100);
  const std::string drawsF0 = title + repeated("/F0 Do ", 99);  // 99 + 99 * 100 draws, within kMaxFormDraws
  // Image data the scan of the delimiters ends at "EI" and then takes for a string 40,000 deep.
  const std::string imageOfParentheses =
      "q 600 0 0 10 0 0 cm BI /W 40002 /H 1 /BPC 8 /CS /G ID EI" + std::string(40'000, '(') + " EI Q ";
  std::vector<std::string> chainOfForms;
  for (int form = 0; form < 30; ++form) {
    chainOfForms.push_back(repeated("0 0 m ", ((2 << 20) - 100) / 6) + "/F" + std::to_string(form + 1) + " Do");
  }
  chainOfForms.back() = "";
  struct TBudgetCase {
    const char* name;
    std::string pdf;
    const char* heading;
  };
  const TBudgetCase cases[] = {
      {"content decoding to 1 GiB", PdfOfDrawing(title + std::string(1 << 30, ' ')), ""},
      {"79,000 scattered strings", PdfOfDrawing(title + ScatteredText(79'000)), ""},
      {"forms drawn 9,999 times, 100 KB each", PdfOfDrawing(drawsF0, {drawsF1, std::string(100'000, ' ')}), ""},
      {"forms drawn 9,999 times, 10 strings each", PdfOfDrawing(drawsF0, {drawsF1, ScatteredText(10)}), ""},
      // content too long to look its names up in: each `Do` taken to draw the largest form
      {"3 MiB drawing a form of 1 MB 40 times",
       PdfOfDrawing(title + std::string(3 << 20, ' ') + repeated("/F0 Do ", 40), {std::string(1'000'000, ' ')}), ""},
      {"3 MiB drawing a form of 100 KB 40 times",
       PdfOfDrawing(title + std::string(3 << 20, ' ') + repeated("/F0 Do ", 40), {std::string(100'000, ' ')}),
       "Budget Title"},
      // qpdf's tokenizer took 7 s over 31 MiB to find the forms it draws: past 2 MiB each `Do` is
      // taken to draw the costliest form named, here one drawn too often, so all are left out
      {"3 MiB drawing a form named beside forms drawn too often",
       PdfOfDrawing(title + std::string(3 << 20, ' ') + "/F0 Do",
                    {"BT /F1 24 Tf 72 750 Td (Form Title) Tj ET", repeated("/F2 Do ", 10'001), ""}),
       "Budget Title"},
      {"1 MiB drawing a form named beside forms drawn too often",
       PdfOfDrawing(title + std::string(1 << 20, ' ') + "/F0 Do",
                    {"BT /F1 24 Tf 72 750 Td (Form Title) Tj ET", repeated("/F2 Do ", 10'001), ""}),
       "Form Title"},
      // each form read once, but together far more than qpdf's tokenizer reads in time (45 s
      // unbounded): the forms are left out
      {"30 forms of nearly 2 MiB, each drawing the next", PdfOfDrawing(title + "/F0 Do", chainOfForms), "Budget Title"},
      {"2,000 scattered strings", PdfOfDrawing(title + ScatteredText(2'000)), "Budget Title"},
      {"forms drawn 9,999 times, empty", PdfOfDrawing(drawsF0, {drawsF1, ""}), "Budget Title"},
      {"an inline image of parentheses", PdfOfDrawing(title + imageOfParentheses), "Budget Title"},
      // nesting: a graphics state for each open q, and every open marked-content block looked
      // through at each operator
      {"1,024 nested q", PdfOfDrawing(repeated("q ", 1'024) + title), "Budget Title"},
      {"1,025 nested q", PdfOfDrawing(repeated("q ", 1'025) + title), ""},
      {"100,000 q closed each time", PdfOfDrawing(repeated("q 1 0 0 1 0 0 cm Q ", 100'000) + title), "Budget Title"},
      {"64 nested marked-content blocks", PdfOfDrawing(repeated("/P <</MCID 0>> BDC ", 63) + "/Span BMC " + title),
       "Budget Title"},
      {"65 nested marked-content blocks", PdfOfDrawing(repeated("/P BMC ", 64) + "/P <</MCID 0>> BDC " + title), ""},
      {"marked content closed each time", PdfOfDrawing(repeated("/P BMC EMC ", 100'000) + title), "Budget Title"},
      {"q and BDC in strings, names and longer words",
       PdfOfDrawing(repeated("(q BDC) /q /BDC BDCX qq ", 2'000) + title), "Budget Title"},
      // a form's nesting counts on top of the deepest its caller reaches
      {"30 blocks drawing a form of 34",
       PdfOfDrawing(repeated("/P BMC ", 30) + "EMC /F0 Do " + title, {repeated("/P BMC ", 34)}), "Budget Title"},
      {"30 blocks drawing a form of 35",
       PdfOfDrawing(repeated("/P BMC ", 30) + "EMC /F0 Do " + title, {repeated("/P BMC ", 35)}), ""},
  };
  const test::TempFolder folder;
  for (const TBudgetCase& c : cases) {
    const test::THeadingRun run = test::ReadPdfHeadingInChild(folder.Write("budget.pdf", c.pdf), kBudgetReadLimit);
    EXPECT_TRUE(run.finished) << c.name << ": no heading within " << kBudgetReadLimit.count() << " s";
    EXPECT_EQ(run.heading, c.heading) << c.name;
  }
}

// `data` coded with LZW (ISO 32000-1 7.4.4) as 9-bit codes of single bytes, the table cleared
// before it would widen them.
std::string LzwCoded(const std::string& data) {
  std::string coded;
  unsigned long bits = 0;
  int count = 0;
  const auto put = [&](unsigned code) {
    bits = bits << 9 | code;
    for (count += 9; count >= 8; count -= 8) coded += static_cast<char>(bits >> (count - 8));
  };
  for (std::size_t at = 0; at < data.size(); ++at) {
    if (at % 250 == 0) put(256);
    put(static_cast<unsigned char>(data[at]));
  }
  put(257);
  if (count > 0) coded += static_cast<char>(bits << (8 - count));
  return coded;
}

// Old producers coded page content with LZW, which qpdf is left not to decode elsewhere: the
// drawing budget decodes it to measure it, as poppler does.
TEST(PdfHeading, LzwCodedContentIsMeasured) {
  const std::string content = LzwCoded("BT /F1 24 Tf 72 700 Td (LZW Coded Title) Tj ET " + std::string(1000, ' '));
  const std::string pdf = test::LiteralPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Resources << /Font << /F1 4 0 R >> >> >>",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
       "<< /Filter /LZWDecode /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"},
      "/Root 1 0 R");
  const test::TempFolder folder;
  EXPECT_EQ(ReadPdfHeading(folder.Write("lzw.pdf", pdf)), "LZW Coded Title");
}

// Forms without resources of their own (so counted anew wherever they are drawn), each drawing the
// next twice and painting an image 20,000 times: counting their 2^14 draws name by name would look
// names up 10^8 times before the count is known to be too high.
TEST(PdfHeading, FormsAreCountedWithinABoundOfLookups) {
  const int forms = 14;
  const auto stream = [](const std::string& dictionary, const std::string& data) {
    return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  };
  std::string names;
  for (int form = 0; form < forms; ++form)
    names += " /F" + std::to_string(form) + " " + std::to_string(7 + form) + " 0 R";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Resources << /Font << /F1 4 0 R >> "
      "/XObject << /I 6 0 R" +
          names + " >> >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      stream("", "BT /F1 24 Tf 72 700 Td (Counted Forms Title) Tj ET /F0 Do"),
      stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "x")};
  std::string images;
  for (int paint = 0; paint < 20'000; ++paint) images += "/I Do ";
  for (int form = 0; form < forms; ++form) {
    const std::string next = "/F" + std::to_string(form + 1) + " Do ";
    objects.push_back(
        stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", images + (form + 1 < forms ? next + next : "")));
  }
  const test::TempFolder folder;
  const std::string path = folder.Write("counted-forms.pdf", test::LiteralPdf(objects, "/Root 1 0 R"));
  const test::THeadingRun run = test::ReadPdfHeadingInChild(path, kReadLimit);
  EXPECT_TRUE(run.finished) << "no heading within " << kReadLimit.count() << " s";
  EXPECT_EQ(run.heading, "Counted Forms Title");
}

// Resources shared by every page may hold every page's images: the copy of page 1 holds none, as
// images hold no text.
TEST(PdfHeading, TheCopyOfPageOneHoldsNoImages) {
  const std::size_t imageBytes = 4 << 20;
  const std::string content = "BT /F1 24 Tf 72 700 Td (Shared Images Title) Tj ET /Im0 Do";
  const std::string pdf = test::LiteralPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>",
       "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F1 4 0 R >> /XObject << /Im0 7 0 R >> >> >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Annots [6 0 R] >>",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
       "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
       "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>",
       "<< /Type /XObject /Subtype /Image /Width 4096 /Height 1024 /ColorSpace /DeviceGray /BitsPerComponent 8 "
       "/Length " +
           std::to_string(imageBytes) + " >>\nstream\n" + std::string(imageBytes, '\x80') + "\nendstream"},
      "/Root 1 0 R");
  const TPageOnePlan plan = PlanPageOne(TPdfSource::Memory(pdf.data(), pdf.size()));
  EXPECT_EQ(plan.read, TPageOneRead::Copy);
  EXPECT_LT(plan.copy.size(), imageBytes / 64);
  const test::TempFolder folder;
  EXPECT_EQ(ReadPdfHeading(folder.Write("shared-images.pdf", pdf)), "Shared Images Title");
}

TEST(PdfHeading, NoHeadingWithoutAReadablePdf) { ExpectHeadings({{"lo-writer.docx", ""}, {"no-such-file.pdf", ""}}); }

// props reads documents on up to eight threads at once: each thread's headings are the ones read alone.
TEST(PdfHeading, ThreadsReadAsOneThreadDoes) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/tests/data")) {
    if (entry.path().extension() == ".pdf") files.push_back(entry.path().string());
  }
  std::vector<std::string> alone;
  for (const std::string& file : files) alone.push_back(ReadPdfHeading(file));
  std::vector<std::vector<std::string>> together(8);
  std::vector<std::thread> threads;
  for (auto& headings : together) {
    threads.emplace_back([&files, &headings] {
      for (int round = 0; round < 3; ++round) {
        for (const std::string& file : files) headings.push_back(ReadPdfHeading(file));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& headings : together) {
    for (std::size_t i = 0; i < headings.size(); ++i)
      EXPECT_EQ(headings[i], alone[i % files.size()]) << files[i % files.size()];
  }
}

// LibreOffice's PDFs of the heading fixtures: a page's title is taken only where it is larger than
// most of the page's characters; on these short pages the title often holds most of them.
TEST(PdfHeading, LibreOfficePdfs) {
  const std::vector<THeadingCase> cases = {
      {"heading-title.pdf", "Überblick: Ölförderung in Zürich"},
      {"heading-table.pdf", "Projektplan Straße"},
      {"heading-plain.pdf", "Minutes of the meeting"},  // its first line, "Introduction", is a section label
      // the title's two lines hold most of the characters: no visual title, the topmost line
      {"heading-two-line.pdf", "Annual Report"},
      {"heading-slides.pdf", "Quartalszahlen"},
      {"heading-notitle.pdf", "Willkommen – ようこそ"},
  };
  std::vector<THeadingCase> present;
  for (const THeadingCase& c : cases) {
    if (std::filesystem::exists(DataFile(c.file))) present.push_back(c);
  }
  if (present.empty()) GTEST_SKIP() << "the LibreOffice heading fixtures are not in tests/data";
  ExpectHeadings(present);
}

}  // namespace
}  // namespace quorvane
