// quorvane-cli plan and rename, run as a program on real compound files in temporary folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"
#include "tests/tools/cli_run.h"

namespace quorvane {
namespace {

using test::CliRun;
using test::ReadFile;
using test::RunCli;

std::string WriteDocument(const test::TempFolder& folder, const std::string& name, const std::string& title,
                          const std::string& author = "") {
  return folder.Write(name, test::SummaryDocument(title, author));
}

// A file with the compound-file signature whose header cannot be followed.
std::string WriteBrokenDocument(const test::TempFolder& folder, const std::string& name) {
  std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  bytes.resize(512, '\xff');
  return folder.Write(name, bytes);
}

std::string Line(const test::TempFolder& folder, const std::string& original, const std::string& renamed) {
  return folder.Path() + "\t" + original + "\t" + renamed + "\n";
}

TEST(CliPlan, AddsQualifyingPathsAndPrintsTheGeneratedNames) {
  test::TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  const std::string text = folder.Write("notes.txt", "plain text");
  std::filesystem::create_directory(folder.Path() + "sub");
  const CliRun run = RunCli({"plan", "--field", "Title", a, text, folder.Path() + "sub", b});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Line(folder, "a.doc", "Memo_1.doc") + Line(folder, "b.doc", "Memo_2.doc"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(a), ReadFile(b)) << "planning renames nothing";
}

TEST(CliPlan, NamesPackagesByTheDocumentSummaryFieldsToo) {
  test::TempFolder folder;
  const std::string docx =
      folder.Write("a.docx", test::DocxBytes("<dc:title>Memo</dc:title><cp:category>Reports</cp:category>",
                                             "<Manager>Grace</Manager><Company>Acme</Company>"));
  const std::string odt = folder.Write("b.odt", test::OdtBytes("<dc:title>Note</dc:title>"));
  const CliRun run = RunCli(
      {"plan", "--field", "Category", "--field", "Manager", "--field", "Company", "--field", "Title", docx, odt});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Line(folder, "a.docx", "Reports_Grace_Acme_Memo_1.docx") + Line(folder, "b.odt", "Note_1.odt"));
}

TEST(CliPlan, OptionsAndPassesAsTheWindowHasThem) {
  test::TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo", "J. Smith");
  const std::string b = WriteDocument(folder, "b.doc", "Memo", "J. Smith");
  struct Case {
    std::vector<std::string> options;
    std::string first, second;
  };
  const Case cases[] = {
      {{"--field", "Title", "--passes", "2"}, "Memo_3.doc", "Memo_1.doc"},
      {{"--passes", "0"}, "", ""},
      {{}, "A New Filename_1.doc", "A New Filename_2.doc"},
      {{"--field", "Title", "--field", "Author", "--prefix", "2004", "--suffix", "final", "--no-auto-increment"},
       "2004_Memo_J. Smith_final.doc",
       "2004_Memo_J. Smith_final.doc"},
      {{"--delimiter", "", "--field", "Author"}, "J. Smith1.doc", "J. Smith2.doc"},
      {{"--delimiter", "-", "--field", "Nothing", "--", "--field"}, "A New Filename-1.doc", "A New Filename-2.doc"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"plan"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {a, b});
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Line(folder, "a.doc", c.first) + Line(folder, "b.doc", c.second)) << c.options.size();
  }
}

TEST(CliPlan, RefusesBadOptionsWithoutPlanning) {
  test::TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  for (const auto& options : std::vector<std::vector<std::string>>{
           {"--passes", "-1"}, {"--passes", "2x"}, {"--colour", "red"}, {"--prefix"}}) {
    std::vector<std::string> arguments = {"plan", a};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << options[0];
    EXPECT_EQ(run.out, "") << options[0];
    EXPECT_NE(run.err.find("usage: quorvane-cli plan"), std::string::npos) << run.err;
  }
}

TEST(CliRename, RenamesAndReportsTheDocumentWhoseNameIsTaken) {
  test::TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  const std::string c = WriteDocument(folder, "c.xls", "Budget");
  const std::string bytesA = ReadFile(a), bytesB = ReadFile(b), bytesC = ReadFile(c);
  const CliRun run = RunCli({"rename", "--field", "Title", "--no-auto-increment", a, b, c});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Could not rename file:" + b + "\ta file of that name already exists\n");
  EXPECT_EQ(run.out, Line(folder, "a.doc", "Memo.doc") + Line(folder, "b.doc", "Memo.doc") +
                         Line(folder, "c.xls", "Budget.xls"));
  EXPECT_EQ(ReadFile(folder.Path() + "Memo.doc"), bytesA);
  EXPECT_EQ(ReadFile(b), bytesB);
  EXPECT_EQ(ReadFile(folder.Path() + "Budget.xls"), bytesC);
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(c));
}

TEST(CliRename, ATitleWithALineBreakStaysOnItsRowAndIsReported) {
  test::TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Line\nbreak\tand tab");
  const CliRun run = RunCli({"rename", "--field", "Title", a});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Line(folder, "a.doc", "Line\\x0abreak\\x09and tab_1.doc"));
  EXPECT_EQ(run.err, "Could not rename file:" + a + "\tthe new name is not valid: it holds a control character\n");
  EXPECT_TRUE(std::filesystem::exists(a));
}

TEST(CliRename, NumberedNamesAllSucceed) {
  test::TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  folder.Write("Memo_1.doc", "someone else's");
  const CliRun run = RunCli({"rename", "--field", "Title", a, b});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(folder.Path() + "Memo_1.doc"), "someone else's");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Memo_2.doc"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Memo_3.doc"));
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(b));
}

TEST(CliRename, AStorageErrorEndsTheCommandBeforeAnyRename) {
  test::TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string broken = WriteBrokenDocument(folder, "broken.doc");
  const std::string c = WriteDocument(folder, "c.doc", "Memo");
  for (const char* command : {"plan", "rename"}) {
    const CliRun run = RunCli({command, "--field", "Title", a, broken, c});
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_EQ(run.out, Line(folder, "a.doc", "")) << command;
    EXPECT_NE(run.err, "") << command;
  }
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(c));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3);
}

}  // namespace
}  // namespace quorvane
