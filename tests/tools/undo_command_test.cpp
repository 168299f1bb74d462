// quorvane-cli rename with its journal, and quorvane-cli undo, on real documents in temporary folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/json_text.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_run.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::ReadFile;
using test::RunCli;

// Where the program keeps its state, and its journals within it.
#ifdef _WIN32
constexpr const char* kStateVariable = "LOCALAPPDATA";
constexpr const char* kJournalsInState = "\\Quorvane\\journal";
#else
constexpr const char* kStateVariable = "XDG_STATE_HOME";
constexpr const char* kJournalsInState = "/quorvane/journal";
#endif

// Runs the program with a state folder of its own, so that a rename and the undo after it share
// one set of journals and never touch those of the user. Documents live in a second folder, where
// a test can count files without meeting a journal.
class CliUndo : public ::testing::Test {
 protected:
  CliRun Run(std::vector<std::string> arguments) { return RunCli(std::move(arguments), {{kStateVariable, State()}}); }
  // This subfolder is not created here. The program has to make it, and a test can put a plain
  // file in its place to make that fail.
  std::string State() const { return state.Path() + "state"; }
  std::string Journals() const { return State() + kJournalsInState; }
  std::string Document(const std::string& name, const std::string& title) const {
    return documents.Write(name, test::SummaryDocument(title));
  }

  test::TempFolder state;
  test::TempFolder documents;
};

TEST_F(CliUndo, UndoGivesBackTheNamesOfTheNewestRenameAndThenOfTheOneBefore) {
  const std::string a = Document("a.doc", "Alpha");
  const std::string b = Document("b.doc", "Beta");
  const std::string bytesA = ReadFile(a), bytesB = ReadFile(b);
  // Two separate runs give two journals. ASSERT is used because the rest of the test means nothing
  // without both renames.
  ASSERT_EQ(Run({"rename", "--field", "Title", a}).status, 0);
  ASSERT_EQ(Run({"rename", "--field", "Title", b}).status, 0);
  ASSERT_FALSE(fs::exists(a));
  ASSERT_FALSE(fs::exists(b));
  // Both renames most likely started within one second; the older journal is written last.
  std::vector<fs::path> journals(fs::directory_iterator(Journals()), {});
  // A directory is listed in no fixed order. Sorted by name, the older journal comes first.
  std::sort(journals.begin(), journals.end());
  ASSERT_EQ(journals.size(), 2u);
  // With this time an undo that went by modification time would restore Alpha first, while the
  // test expects Beta.
  fs::last_write_time(journals.front(), fs::file_time_type::clock::now() + std::chrono::hours(1));

  const CliRun list = Run({"undo", "--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("\t1 entries\tnot undone\n"), std::string::npos) << list.out;
  // The list has one line for each journal.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2);

  const CliRun first = Run({"undo"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "Restored 1 name\n");
  EXPECT_EQ(ReadFile(b), bytesB);
  EXPECT_FALSE(fs::exists(a)) << "the older rename waits for the next undo";

  const CliRun second = Run({"undo"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(ReadFile(a), bytesA);
  // Both documents are back under their names and no other file was left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(documents.Path()), {}), 2);

  const CliRun third = Run({"undo"});
  EXPECT_EQ(third.status, 2);
  EXPECT_NE(third.err.find("nothing to undo"), std::string::npos) << third.err;
  const CliRun listed = Run({"undo", "--list"});
  EXPECT_EQ(listed.out.find("not undone"), std::string::npos) << listed.out;
  // A journal that has been undone is kept and listed under a name ending in .undone.jsonl, which
  // is how the next undo knows to pass it over.
  EXPECT_NE(listed.out.find(".undone.jsonl\t"), std::string::npos) << listed.out;
}

TEST_F(CliUndo, ATakenNameIsReportedWithItsReasonAndTheJournalWaits) {
  const std::string a = Document("a.doc", "Memo");
  const std::string b = Document("b.doc", "Memo");
  ASSERT_EQ(Run({"rename", "--field", "Title", a, b}).status, 0);
  // The rename has made Memo_1.doc and Memo_2.doc. This new file blocks the way back for the first
  // one only, so one of two names is restored and the status is 1.
  documents.Write("a.doc", "a new file under the old name");

  const CliRun undo = Run({"undo"});
  EXPECT_EQ(undo.status, 1);
  // The journal's name is chosen by the program, so it is looked up in the folder, which holds
  // just this one.
  std::string journal;
  for (const auto& item : fs::directory_iterator(Journals()))
    if (item.path().extension() == ".jsonl") journal = item.path().string();
  EXPECT_EQ(undo.err, "Could not restore file:" + a + "\ta file of that name already exists\n" + "quorvane-cli: " +
                          journal + " stays partly undone (1 of 2 restored); undo it again once the cause is gone\n");
  EXPECT_EQ(undo.out, "Restored 1 name\n");
  EXPECT_EQ(ReadFile(a), "a new file under the old name");
  // The document that could not go back keeps its new name, and the file in its way is not
  // overwritten.
  EXPECT_TRUE(fs::exists(documents.Path() + "Memo_1.doc"));
  EXPECT_NE(Run({"undo", "--list"}).out.find("\t2 entries\tpartly undone (1 of 2 restored)\n"), std::string::npos);

  // Once the cause is gone the same journal is finished.
  fs::remove(a);
  const CliRun again = Run({"undo"});
  EXPECT_EQ(again.status, 0) << again.err;
  // Only the name that was still missing is restored and counted, not both again.
  EXPECT_EQ(again.out, "Restored 1 name\n");
  EXPECT_NE(Run({"undo", "--list"}).out.find("\t2 entries\tundone\n"), std::string::npos);
}

TEST_F(CliUndo, ANamedJournalIsUndoneUpToItsDamage) {
  const std::string a = Document("a.doc", "Alpha");
  const std::string renamed = documents.Path() + "Alpha.doc";
  // The file is renamed by the test itself, so the journal written below is the only record of it.
  fs::rename(a, renamed);
  // The first line is whole, the second is no JSON and the third breaks off inside a key. The
  // first is still undone, the other two are reported by number, and the status is 1.
  const std::string journal =
      state.Write("mine.jsonl", "{\"from\": " + JsonString(a) + ", \"to\": " + JsonString(renamed) +
                                    "}\nnot json\n{\"from\": " + JsonString(a) + ", \"to");
  const CliRun undo = Run({"undo", journal});
  EXPECT_EQ(undo.status, 1);
  EXPECT_EQ(undo.out, "Restored 1 name\n");
  EXPECT_EQ(undo.err, "quorvane-cli: " + journal + " line 2 passed over: not a well-formed JSON object\n" +
                          "quorvane-cli: " + journal + " line 3 passed over: the line is cut off\n");
  EXPECT_TRUE(fs::exists(a));
  // The damaged lines do not keep the journal open: it is marked as undone all the same.
  EXPECT_TRUE(fs::exists(state.Path() + "mine.undone.jsonl"));
}

TEST_F(CliUndo, NoJournalOrAnUnreadableOneOrBadArgumentsEndWithStatusTwo) {
  // No journal exists yet, so a plain undo fails too. The other cases are a missing file, a
  // folder, two special files, one argument too many and an unknown option. /dev/zero never ends,
  // so the program must give up on it instead of reading to the end.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"undo"},
                                             {"undo", state.Path() + "missing.jsonl"},
                                             {"undo", state.Path()},
                                             {"undo", "/proc/self/pagemap"},
                                             {"undo", "/dev/zero"},
                                             {"undo", "a", "b"},
                                             {"undo", "--lst"}}) {
    const CliRun run = Run(arguments);
    EXPECT_EQ(run.status, 2) << arguments.back();
    EXPECT_NE(run.err, "") << arguments.back();
    EXPECT_EQ(run.out, "") << arguments.back();
  }
}

TEST_F(CliUndo, AFileThatIsNoJournalIsRefusedAndKeepsItsName) {
  const std::string report = documents.Write("report.docx", std::string("PK\x03\x04", 4) + "a document");
  const CliRun run = Run({"undo", report});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorvane-cli: cannot read the journal " + report + ": not a rename journal\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(report), std::string("PK\x03\x04", 4) + "a document");
  // The refused file was not given an .undone name or a copy either.
  EXPECT_EQ(std::distance(fs::directory_iterator(documents.Path()), {}), 1);
}

TEST_F(CliUndo, RenameWithoutAJournalLeavesNothingToUndo) {
  const std::string a = Document("a.doc", "Alpha");
  const CliRun rename = Run({"rename", "--field", "Title", "--no-journal", a});
  EXPECT_EQ(rename.status, 0) << rename.err;
  EXPECT_TRUE(fs::exists(documents.Path() + "Alpha_1.doc"));
  // Not even the folder for journals is created.
  EXPECT_FALSE(fs::exists(Journals()));
  EXPECT_EQ(Run({"undo"}).status, 2);
  EXPECT_EQ(Run({"plan", "--no-journal", a}).status, 2) << "--no-journal belongs to rename";
}

TEST_F(CliUndo, ARenameThatCannotWriteItsJournalDoesNotStart) {
  const std::string a = Document("a.doc", "Alpha");
  // The file has the path that State() returns, so no folder can be created there. The rename must
  // stop before the first move, as it could not be undone later.
  state.Write("state", "a file where the state folder should be");
  const CliRun rename = Run({"rename", "--field", "Title", a});
  EXPECT_EQ(rename.status, 2);
  EXPECT_NE(rename.err.find("renaming did not start: cannot create the folder " + Journals()), std::string::npos)
      << rename.err;
  EXPECT_TRUE(fs::exists(a));
}

TEST_F(CliUndo, WithoutXdgStateHomeTheJournalGoesUnderTheHomeFolder) {
#ifdef _WIN32
  // The macro returns from the test, so on Windows nothing below it runs.
  GTEST_SKIP() << "Windows keeps the journals under %LOCALAPPDATA% only (the other CliUndo tests)";
#endif
  const std::string a = Document("a.doc", "Alpha");
  // RunCli is called directly because Run() would set the state variable. The home folder does not
  // exist yet, so the program creates the whole path down to the journal.
  const test::Environment homeOnly = {{"XDG_STATE_HOME", std::nullopt}, {"HOME", state.Path() + "home"}};
  ASSERT_EQ(RunCli({"rename", "--field", "Title", a}, homeOnly).status, 0);
  const std::string journals = state.Path() + "home/.local/state/quorvane/journal";
  EXPECT_EQ(std::distance(fs::directory_iterator(journals), {}), 1);
  EXPECT_EQ(RunCli({"undo"}, homeOnly).status, 0);
  EXPECT_TRUE(fs::exists(a));
}

}  // namespace
}  // namespace quorvane
