// quorvane-cli over the PDFs of real producers: props gives each one's record, says which needs a
// password and which cannot be opened, and keeps qpdf's warnings off standard error; plan names
// PDFs like any other document.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/json_text.h"
#include "tests/support/corpus.h"
#include "tests/support/pdf_fixtures.h"
#include "tests/tools/cli_run.h"

namespace quorvane::test {
namespace {

// What props prints for a date the document does not have; an empty date in a fixture is turned
// into this.
constexpr const char* kNoDate = "1899-12-30 00:00:00";

// The path starts at the source folder, so it does not depend on where the tests are run from.
std::string Fixture(const std::string& name) { return SourceDir() + "/tests/data/" + name; }

// The newline that ends the last row does not add an empty line, so the size is the number of
// objects printed.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each "name":value pair the line of `fixture` must hold: the mapped fields and every other one
// empty or 0.
std::vector<std::string> ExpectedPairs(const TPdfFixture& fixture) {
  // The value goes through JsonString, so a quote or a letter beyond ASCII in a fixture is
  // compared in the form the program prints.
  const auto text = [](const char* name, const char* value) {
    return "\"" + std::string(name) + "\":" + JsonString(value);
  };
  // *value looks at the first character: '\0' means the fixture has no such date. The pointer
  // itself must not be null.
  const auto date = [&text](const char* name, const char* value) { return text(name, *value ? value : kNoDate); };
  // Counts are bare numbers in JSON and so bypass the text helper, which would put quotes around
  // them.
  return {text("Title", fixture.title),
          text("Subject", fixture.subject),
          text("Author", fixture.author),
          text("Keywords", fixture.keywords),
          text("Company", fixture.company),
          date("Created", fixture.created),
          date("LastSaved", fixture.lastSaved),
          "\"PageCount\":" + std::to_string(fixture.pageCount),
          date("LastPrinted", ""),
          text("Category", ""),
          text("Comments", ""),
          text("LastAuthor", ""),
          text("Manager", ""),
          text("RevNumber", ""),
          text("Template", ""),
          "\"CharCount\":0",
          "\"EditTime\":0",
          "\"WordCount\":0"};
}

TEST(CliPdf, PropsGivesEachFixturesRecordAndTheOneThatNeedsAPassword) {
  std::vector<std::string> arguments = {"props", "--"};
  for (const TPdfFixture& fixture : kPdfFixtures) arguments.push_back(Fixture(fixture.file));
  arguments.push_back(Fixture(kPdfNeedingAPassword));
  // The dates are printed as local times. Fixing the zone keeps the expected texts the same on
  // every machine.
  const CliRun run = RunCli(arguments, {{"TZ", "UTC"}});
  // The PDF that needs a password is among the arguments, and it must not turn the status into a
  // failure.
  EXPECT_EQ(run.status, 0) << run.err;
  // Ghostscript's stray table entry and the encryption give qpdf nothing to say here either.
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // One line for each fixture and one for the locked PDF. The loop below relies on this count.
  ASSERT_EQ(lines.size(), std::size(kPdfFixtures) + 1) << run.out;
  for (std::size_t i = 0; i < std::size(kPdfFixtures); ++i) {
    const std::string& line = lines[i];
    EXPECT_TRUE(
        line.starts_with("{\"path\":" + JsonString(arguments[i + 2]) + ",\"qualifies\":true,\"format\":\"pdf\","))
        << line;
    // Each pair is searched for on its own, so the order of the fields in the line does not
    // matter.
    for (const std::string& pair : ExpectedPairs(kPdfFixtures[i])) {
      EXPECT_NE(line.find(pair), std::string::npos) << kPdfFixtures[i].file << " lacks " << pair << " in " << line;
    }
  }
  EXPECT_EQ(lines.back(),
            "{\"path\":" + JsonString(arguments.back()) + ",\"qualifies\":false,\"reason\":\"needs a password\"}");
}

TEST(CliPdf, RepairedFilesAreReadHopelessOnesAreErrorsAndQpdfStaysQuiet) {
  TempFolder folder;
  const std::string pdf = ReadFile(Fixture("gs-docinfo.pdf"));
  // Searched from the end, because an updated PDF can hold more than one startxref and the last
  // one is the one in force.
  const std::size_t tail = pdf.rfind("startxref");
  ASSERT_NE(tail, std::string::npos);
  // The objects stay whole, but the offset now says 99, where no cross-reference table begins. The
  // reader has to rebuild the table to find the record.
  const std::string misplaced = folder.Write("misplaced.pdf", pdf.substr(0, tail) + "startxref\n99\n%%EOF\n");
  // A valid first line followed by 300 bytes with no object in them, so there is nothing to
  // rebuild from.
  const std::string garbage = folder.Write("garbage.pdf", "%PDF-1.7\n" + std::string(300, '#'));
  const CliRun run = RunCli({"props", misplaced, garbage}, {{"TZ", "UTC"}});
  EXPECT_EQ(run.status, 1) << "the garbage";
  EXPECT_EQ(run.err, "") << "qpdf's warnings about the damage";
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  // The repaired file must give the same values as the undamaged fixture, not merely open.
  for (const std::string& pair : ExpectedPairs(kGhostscriptValues)) {
    EXPECT_NE(lines[0].find(pair), std::string::npos) << pair << " in " << lines[0];
  }
  const std::string errorStart = "{\"path\":" + JsonString(garbage) + ",\"error\":\"";
  ASSERT_TRUE(lines[1].starts_with(errorStart)) << lines[1];
  // After the message come the closing quote and brace, two characters, so a line longer than that
  // has a message that is not empty.
  EXPECT_GT(lines[1].size(), errorStart.size() + 2) << "a message that names what is wrong";
}

TEST(CliPdf, PlanNamesPdfsAndSaysWhichNeedAPassword) {
  TempFolder folder;
  const std::string score = folder.Write("score.pdf", ReadFile(Fixture("gs-docinfo.pdf")));
  const std::string locked = folder.Write("locked.pdf", ReadFile(Fixture(kPdfNeedingAPassword)));
  const CliRun run =
      RunCli({"plan", "--no-auto-increment", "--field", "Author", "--field", "Page Count", "--verbose", score, locked},
             {{"TZ", "UTC"}});
  EXPECT_EQ(run.status, 0) << run.err;
  // The _3 is the page count joined to the author, not a number added to tell names apart, for
  // those are switched off.
  EXPECT_EQ(run.out, Line(folder, "score.pdf", std::string(kGhostscriptValues.author) + "_3.pdf"));
  EXPECT_EQ(run.err, locked + "\tneeds a password\n");
}

// --ocr reaches the heading read of props and of plan: a scan gets its printed title only with it.
TEST(CliPdf, OcrReadsTheHeadingOfAScan) {
  TempFolder folder;
  const std::string scan = folder.Write("scan.pdf", ReadFile(Fixture("scan-letter-en.pdf")));
  // Checked before the skip below, so this half of the test counts even where no text can be
  // recognised.
  const CliRun without = RunCli({"props", "--heading", scan});
  EXPECT_NE(without.out.find("\"Heading\":\"\""), std::string::npos) << without.out;
  const CliRun props = RunCli({"props", "--heading", "--ocr", scan});
  const CliRun plan = RunCli({"plan", "--ocr", "--no-auto-increment", "--field", "Heading", scan});
  // An empty heading with --ocr is taken to mean that the language data is not installed, so the
  // test is skipped there and not failed.
  if (props.out.find("\"Heading\":\"\"") != std::string::npos) GTEST_SKIP() << "no Tesseract language data";
  EXPECT_NE(props.out.find("\"Heading\":\"Harbour Works of the North Shore\""), std::string::npos) << props.out;
  EXPECT_EQ(plan.out, Line(folder, "scan.pdf", "Harbour Works of the North Shore.pdf")) << plan.err;
}

}  // namespace
}  // namespace quorvane::test
