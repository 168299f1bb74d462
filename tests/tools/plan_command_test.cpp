// quorvane-cli plan and rename, run as a program on real compound files in temporary folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/corpus.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/zip_writer.h"
#include "tests/tools/cli_run.h"

namespace quorvane::test {
namespace {

TEST(CliPlan, AddsQualifyingPathsAndPrintsTheGeneratedNames) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  const std::string text = folder.Write("notes.txt", "plain text");
  std::filesystem::create_directory(folder.Path() + "sub");
  // The text file and the folder are passed over without a message or a failing status, and they
  // use up no number: b.doc comes last and still gets 2.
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
  // The parts of a name follow the order of the --field options. The second document has only a
  // title, so its three empty fields add neither text nor delimiter and "Note_1" is left.
  const CliRun run = RunCli(
      {"plan", "--field", "Category", "--field", "Manager", "--field", "Company", "--field", "Title", docx, odt});
  EXPECT_EQ(run.status, 0) << run.err;
  // Numbers are counted for each name apart, so both documents get 1.
  EXPECT_EQ(run.out, Line(folder, "a.docx", "Reports_Grace_Acme_Memo_1.docx") + Line(folder, "b.odt", "Note_1.odt"));
}

// The heading names documents whose Title is empty; props prints it only when asked.
TEST(CliPlan, NamesByTheHeadingAndPropsPrintsItOnlyWithTheOption) {
  TempFolder folder;
  // The fixtures are copied into the temporary folder, so the commands never work on the files in
  // the source tree.
  const auto copy = [&](const std::string& fixture, const std::string& name) {
    return folder.Write(name, ReadFile(SourceDir() + "/tests/data/" + fixture));
  };
  const std::string docx = copy("heading-table.docx", "a.docx");
  const std::string pptx = copy("heading-slides.pptx", "b.pptx");
  const std::string xlsx = copy("lo-sheet-default-name.xlsx", "c.xlsx");
  const CliRun plan = RunCli({"plan", "--field", "Heading", "--field", "Title", docx, pptx, xlsx});
  EXPECT_EQ(plan.status, 0) << plan.err;
  // A hex escape in C++ takes in every hex digit that follows it. The "e" after \x9F is therefore
  // written as \x65, since a plain "e" would become part of the escape.
  EXPECT_EQ(plan.out, Line(folder, "a.docx", "Projektplan Stra\xC3\x9F\x65 5_1.docx") +
                          Line(folder, "b.pptx", "Quartalszahlen f\xC3\xBCr \xC3\x98rsted_1.pptx") +
                          Line(folder, "c.xlsx", "A New Filename_1.xlsx"));

  // Without the option the key itself is absent. With it, a document that has no heading still
  // gets the key, with an empty string.
  const CliRun plain = RunCli({"props", docx});
  EXPECT_EQ(plain.out.find("\"Heading\""), std::string::npos) << plain.out;
  const CliRun withHeading = RunCli({"props", "--heading", docx, xlsx});
  EXPECT_EQ(withHeading.status, 0) << withHeading.err;
  // The neighbouring keys are part of the search text, so this fixes the place of Heading in the
  // object as well as its value.
  EXPECT_NE(withHeading.out.find("\"EditTime\":0,\"Heading\":\"Projektplan Stra\xC3\x9F\x65 5\",\"Keywords\""),
            std::string::npos)
      << withHeading.out;
  EXPECT_NE(withHeading.out.find("\"Heading\":\"\""), std::string::npos)
      << "a sheet of a default name without a title row has none";
  EXPECT_EQ(RunCli({"plan", "--heading", docx}).status, 2) << "--heading is props's option only";
}

TEST(CliPlan, OptionsAndPassesAsTheWindowHasThem) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo", "J. Smith");
  const std::string b = WriteDocument(folder, "b.doc", "Memo", "J. Smith");
  // The options go between "plan" and the two documents; first and second are the new names
  // expected for a.doc and b.doc.
  struct Case {
    std::vector<std::string> options;
    std::string first, second;
  };
  // More passes than needed change nothing, and no pass at all leaves both names empty. Without a
  // field, or with one that has no value, the name falls back to "A New Filename". An empty
  // delimiter joins the parts directly, as in "J. Smith1". After "--" the word "--field" is read
  // as a path and passed over. An option written with "=" is split at the first one only, so
  // "--prefix=x=y" gives the prefix "x=y". Without numbering, plan prints the same name twice and
  // still succeeds.
  const Case cases[] = {
      {{"--field", "Title", "--passes", "2"}, "Memo_1.doc", "Memo_2.doc"},
      {{"--field", "Title", "--passes", "5"}, "Memo_1.doc", "Memo_2.doc"},
      {{"--passes", "0"}, "", ""},
      {{}, "A New Filename_1.doc", "A New Filename_2.doc"},
      {{"--field", "Title", "--field", "Author", "--prefix", "2004", "--suffix", "final", "--no-auto-increment"},
       "2004_Memo_J. Smith_final.doc",
       "2004_Memo_J. Smith_final.doc"},
      {{"--delimiter", "", "--field", "Author"}, "J. Smith1.doc", "J. Smith2.doc"},
      {{"--delimiter", "-", "--field", "Subject", "--", "--field"}, "A New Filename-1.doc", "A New Filename-2.doc"},
      {{"--field=Title", "--delimiter=", "--prefix=x=y", "--passes=1"}, "x=yMemo1.doc", "x=yMemo2.doc"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"plan"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {a, b});
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    // The number of options is printed on failure to help tell which case it was.
    EXPECT_EQ(run.out, Line(folder, "a.doc", c.first) + Line(folder, "b.doc", c.second)) << c.options.size();
  }
}

TEST(CliPlan, KeepUnnamedLeavesDocumentsWithoutAValueUnderTheirNames) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "IllustrativeCases.doc", "");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  // plan moves nothing, so the same two documents can serve the rename below.
  const CliRun plain = RunCli({"plan", "--field", "Title", a, b});
  EXPECT_EQ(plain.out,
            Line(folder, "IllustrativeCases.doc", "A New Filename_1.doc") + Line(folder, "b.doc", "Memo_1.doc"));
  // Without a title the first document would become "A New Filename_1.doc", as above. The option
  // gives it its own name as the new one, and the second document is numbered as before.
  const CliRun kept = RunCli({"rename", "--keep-unnamed", "--field", "Title", a, b});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out,
            Line(folder, "IllustrativeCases.doc", "IllustrativeCases.doc") + Line(folder, "b.doc", "Memo_1.doc"));
  EXPECT_EQ(kept.err, "") << "a document that keeps its name is no failed rename";
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Memo_1.doc"));
}

TEST(CliRename, RenamesAndReportsTheDocumentWhoseNameIsTaken) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  const std::string c = WriteDocument(folder, "c.xls", "Budget");
  // The contents are read before the command runs, because a.doc and c.xls no longer exist under
  // these names afterwards.
  const std::string bytesA = ReadFile(a), bytesB = ReadFile(b), bytesC = ReadFile(c);
  // Without numbers both memos want "Memo.doc". The first one gets it, the second fails, and the
  // third document is still renamed, so one failure does not stop the run.
  const CliRun run = RunCli({"rename", "--field", "Title", "--no-auto-increment", a, b, c});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Could not rename file:" + b + "\ta file of that name already exists\n");
  // The rows show the planned names, so b.doc is listed with "Memo.doc" although its rename
  // failed. Only the status and the error output tell of the failure.
  EXPECT_EQ(run.out, Line(folder, "a.doc", "Memo.doc") + Line(folder, "b.doc", "Memo.doc") +
                         Line(folder, "c.xls", "Budget.xls"));
  EXPECT_EQ(ReadFile(folder.Path() + "Memo.doc"), bytesA);
  EXPECT_EQ(ReadFile(b), bytesB);
  EXPECT_EQ(ReadFile(folder.Path() + "Budget.xls"), bytesC);
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(c));
}

TEST(CliRename, ATitleOverSeveralLinesGivesANameOnOneLine) {
  TempFolder folder;
  // Each line break or tab in the title becomes one space in the name.
  const std::string a = WriteDocument(folder, "a.doc", "Line\nbreak\tand tab");
  const CliRun run = RunCli({"rename", "--field", "Title", a});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Line(folder, "a.doc", "Line break and tab_1.doc"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Line break and tab_1.doc"));
}

TEST(CliRename, NumberedNamesAllSucceed) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  // The file already there occupies number 1. The two documents must move on to 2 and 3 rather
  // than fail or overwrite it.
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
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string broken = WriteBrokenDocument(folder, "broken.doc");
  const std::string c = WriteDocument(folder, "c.doc", "Memo");
  // plan prints the rows as the error left them; rename prints none, as it renames none.
  const std::pair<const char*, std::string> cases[] = {{"plan", Line(folder, "a.doc", "")}, {"rename", ""}};
  // Both commands run on the same three files, which works only because neither of them renames
  // anything here.
  for (const auto& [command, rows] : cases) {
    const CliRun run = RunCli({command, "--field", "Title", a, broken, c});
    EXPECT_EQ(run.status, 2) << command;
    // For plan, a.doc is listed with an empty new name and c.doc, which comes after the damaged
    // file, is not listed at all.
    EXPECT_EQ(run.out, rows) << command;
    EXPECT_TRUE(run.err.starts_with(broken + "\t")) << run.err;
    // For plan this is empty and ends_with("") is true of any text, so there the line count is the
    // real check: one line for plan, two for rename.
    const std::string last = std::string(command) == "rename" ? "quorvane-cli: nothing renamed\n" : "";
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), last.empty() ? 1 : 2) << run.err;
    EXPECT_TRUE(run.err.ends_with(last)) << run.err;
  }
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(c));
  // Three entries are the three files written above, so neither a renamed copy nor a leftover file
  // has been added.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3);
}

TEST(CliRename, AHugeTitleGivesANameThatFits) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", std::string(4 * 1024 * 1024, 'T'));
  const CliRun run = RunCli({"rename", "--field", "Title", a});
  EXPECT_EQ(run.status, 0) << run.err;
  // A name may have 255 bytes. "_1.doc" takes 6 of them, so the title is cut to 249 letters while
  // the number and the extension stay whole.
  const std::string renamed = std::string(255 - 6, 'T') + "_1.doc";
  EXPECT_EQ(run.out, Line(folder, "a.doc", renamed));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + renamed));
}

TEST(CliRename, ANameThatCannotFitEndsTheCommandBeforeAnyJournalOrMove) {
  TempFolder folder;
  // The journal's state folder is a separate, empty one, so that any journal begun too early would
  // show up in it.
  TempFolder state;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  // This name has 254 bytes and is valid as it stands. Its extension takes 253 with the dot and
  // "_1" takes the remaining 2 of 255, which leaves no byte for the title.
  const std::string longExtension = "b." + std::string(252, 'x');
  const std::string b = WriteDocument(folder, longExtension, "Memo");
  const CliRun run = RunCli({"rename", "--field", "Title", a, b}, {{"XDG_STATE_HOME", state.Path()}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Only b is reported, but a.doc, which could have been named, is not renamed either: names are
  // settled for all documents before the first move.
  EXPECT_EQ(run.err, b + "\tno new name of at most 255 bytes can be made for it: its extension, the suffix and the "
                         "numbering leave no room\nquorvane-cli: nothing renamed\n");
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(b));
  EXPECT_TRUE(std::filesystem::is_empty(state.Path())) << "no journal";
}

TEST(CliRename, KeepGoingReportsTheDamagedDocumentAndRenamesTheOthers) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string broken = WriteBrokenDocument(folder, "broken.doc");
  const std::string text = folder.Write("notes.txt", "plain text");
  const std::string c = WriteDocument(folder, "c.doc", "Memo");
  // Kept to show at the end that the damaged file was left as it was.
  const std::string brokenBytes = ReadFile(broken);
  const std::string rows = Line(folder, "a.doc", "Memo_1.doc") + Line(folder, "c.doc", "Memo_2.doc");

  // Verbose output also names what is passed over, here the text file. Two passes are asked for to
  // show that the damaged document is reported once and not once per pass.
  const CliRun plan =
      RunCli({"plan", "--keep-going", "--verbose", "--passes", "2", "--field", "Title", a, broken, text, c});
  EXPECT_EQ(plan.status, 2);
  EXPECT_EQ(plan.out, rows) << "a second pass gives the same names";
  // The first line of the error output, with its line break. The wording is not fixed here, but
  // rename must later print exactly the same line.
  const std::string brokenLine = plan.err.substr(0, plan.err.find('\n') + 1);
  EXPECT_TRUE(brokenLine.starts_with(broken + "\t")) << plan.err;
  // The path, the tab and the line break make up size() + 2 bytes, so anything longer holds a
  // message.
  EXPECT_GT(brokenLine.size(), broken.size() + 2) << "a message follows the tab";
  EXPECT_EQ(plan.err, brokenLine + text + "\tnot a document\n") << "reported once, not again as passed over";

  const CliRun rename = RunCli({"rename", "--keep-going", "--field", "Title", a, broken, text, c});
  // The status stays 2 although both sound documents are renamed, so a caller still learns that
  // one could not be read.
  EXPECT_EQ(rename.status, 2);
  EXPECT_EQ(rename.out, rows);
  // Without --verbose the text file is passed over silently.
  EXPECT_EQ(rename.err, brokenLine);
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(c));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Memo_1.doc"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Memo_2.doc"));
  EXPECT_EQ(ReadFile(broken), brokenBytes);
  EXPECT_TRUE(std::filesystem::exists(text));
}

TEST(CliRename, KeepGoingWithAFailedRenameStillExits2) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string b = WriteDocument(folder, "b.doc", "Memo");
  const std::string broken = WriteBrokenDocument(folder, "broken.doc");
  const CliRun run = RunCli({"rename", "--keep-going", "--no-auto-increment", "--field", "Title", a, broken, b});
  // A failed rename alone gives status 1. The damaged document's 2 takes precedence when both
  // happen.
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with(broken + "\t")) << run.err;
  // The leading line break shows that the failed rename has a line of its own after the one for
  // the damaged document.
  EXPECT_TRUE(run.err.ends_with("\nCould not rename file:" + b + "\ta file of that name already exists\n")) << run.err;
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Memo.doc"));
  EXPECT_TRUE(std::filesystem::exists(b));
}

TEST(CliPlan, DatesAndEditingTimeAsTheWindowGivesThem) {
  const ScopedTimeZone utc("UTC");  // the program inherits it
  TempFolder folder;
  // The seconds do not appear in the name. The editing time of 26 * 60 + 5 = 1565 minutes is
  // printed as 26h05m, so the hours run on past 24 instead of becoming days.
  const std::string a =
      folder.Write("a.doc", DatedSummaryDocument("Memo", UtcFileTime(2004, 3, 5, 14, 7, 32), 26 * 60 + 5));
  // Each row has to fill two arguments. "--passes 1" leaves the dates in their usual form, day
  // first, and --iso-dates is simply given twice, which is accepted.
  const std::string options[][2] = {{"--passes", "1"}, {"--iso-dates", "--iso-dates"}};
  const char* expected[] = {"05-03-2004 14-07_26h05m.doc", "2004-03-05 14-07_26h05m.doc"};
  for (int i = 0; i < 2; ++i) {
    // Three fields are asked for, but the expected names have two parts, as one of the two dates
    // is not set in the document and drops out.
    const CliRun run = RunCli({"plan", options[i][0], options[i][1], "--no-auto-increment", "--field",
                               "Last Printed DateTime", "--field", "Create DateTime", "--field", "Edit DateTime", a});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Line(folder, "a.doc", expected[i]));
  }
}

}  // namespace
}  // namespace quorvane::test
