/*
 * Checks the way a list of documents goes from paths to renamed files: AddDocuments turns paths
 * into rows, GenerateNewNames fills in each row's planned name, TakenNewFilenames tells which
 * plans would clash, and RenameAll moves the files. The rows are the state that passes through
 * these steps, each holding a folder, the present name and the new name. Reading a document and
 * asking whether a file exists are passed in as functions, so the tests of the first three steps
 * run on a fake reader and a made-up disk. The tests that move files work in a temporary folder
 * and compare both the files and the rows afterwards.
 */
#include "naming/rename_commands.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_paths.h"
#include "storage/structured_storage.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

// Documents by path: their title, or a storage error when the title is "!".
struct FakeDocuments {
  // Looked up by the exact spelling of the path, so a test that gives one file in several
  // spellings has to enter each of them. A path without an entry is answered as NotADocument,
  // which is how folders and gone files are played.
  std::map<std::string, std::string> titles;
  // Filled in the order of the calls and without a lock. The tests that ask for six threads bring
  // readers of their own.
  std::vector<std::string> reads;

  // The returned function holds a pointer to this object, so the object must outlive it. Titles
  // changed later are seen by readers handed out earlier.
  TDocumentReader Reader() {
    return [this](const std::string& path, TSummaryInformation& info) {
      // Noted before the lookup, so reads that end in a refusal or an exception are on record too.
      reads.push_back(path);
      const auto found = titles.find(path);
      if (found == titles.end()) return TDocumentVerdict::NotADocument;
      if (found->second == "!") throw EStorageError(EStorageError::kCorrupt, "broken directory");
      // Empties the summary first, so that a field left from another document cannot get into this
      // one's name if the caller passes the same object again.
      info.Clear();
      info.Title = found->second;
      return TDocumentVerdict::Qualifies;
    };
  }
};

// With this disk a name can only be taken by another row, so the numbers in the expected names
// come from the list alone.
const TFileExistsTest kEmptyDisk = [](const std::string&) { return false; };

// With autoIncrement the title Memo gives Memo_1.doc, without it plain Memo.doc. The other
// settings keep their defaults, and a test changes just the ones it is about.
TNamingSettings ByTitle(bool autoIncrement = true) {
  TNamingSettings settings;
  settings.Labels = {"Title"};
  settings.AutoIncrement = autoIncrement;
  return settings;
}

// The five paths end as one added, two already in the list and two passed over. The repeat of
// a.doc is caught although its row was added during the same call, and the row for b.xls keeps the
// new name it came with.
TEST(AddDocuments, AppendsQualifyingPathsInOrderOnceEachWithoutANewName) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "A"}, {"/d/sub/b.xls", "B"}};
  TRenameRowVector rows;
  rows.Append("/d/sub/", "b.xls", "B_1.xls");
  const TAddReport report =
      AddDocuments(rows, {"/d/notes.txt", "/d/a.doc", "/d/sub", "/d/sub/b.xls", "/d/a.doc"}, docs.Reader());
  const std::vector<TRenameRow> expected = {{"/d/sub/", "b.xls", "B_1.xls"}, {"/d/", "a.doc", ""}};
  EXPECT_EQ(rows.Rows, expected);
  EXPECT_EQ(docs.reads, (std::vector<std::string>{"/d/notes.txt", "/d/a.doc", "/d/sub"})) << "repeats are not read";
  EXPECT_EQ(report.added, 1u);
  EXPECT_EQ(report.alreadyInList, (std::vector<std::string>{"/d/sub/b.xls", "/d/a.doc"}));
  ASSERT_EQ(report.passedOver.size(), 2u);
  EXPECT_EQ(report.passedOver[0].path, "/d/notes.txt");
  EXPECT_EQ(report.passedOver[1].path, "/d/sub");
  EXPECT_EQ(report.passedOver[1].verdict, TDocumentVerdict::NotADocument);
  EXPECT_TRUE(report.unreadable.empty());
}

TEST(AddDocuments, AFileSpelledAnotherWayIsNoNewDocument) {
  const std::string here = std::filesystem::current_path().string();
  FakeDocuments docs;
  // Each spelling gets a title so that a missed duplicate shows up as an extra row. Without an
  // entry the fake reader would answer NotADocument, and the rows would look right even if the
  // spelling had not been recognised.
  for (const std::string& path :
       std::vector<std::string>{"a.doc", "./a.doc", here + "/a.doc", here + "//./a.doc", "sub/../a.doc"})
    docs.titles[path] = "A";
  TRenameRowVector rows;
  const TAddReport report = AddDocuments(rows, {"a.doc", "./a.doc", here + "//./a.doc", "sub/../a.doc"}, docs.Reader());
#ifdef _WIN32
  // Windows takes ".." out of a path by its spelling before any file system sees it.
  EXPECT_EQ(rows.Rows, (std::vector<TRenameRow>{{"", "a.doc", ""}}));
  EXPECT_EQ(report.alreadyInList, (std::vector<std::string>{"./a.doc", here + "//./a.doc", "sub/../a.doc"}));
  AddDocuments(rows, {here + "/a.doc"}, docs.Reader());
  EXPECT_EQ(rows.Count(), 1u) << "a row's own spelling counts too";
#else
  EXPECT_EQ(rows.Rows, (std::vector<TRenameRow>{{"", "a.doc", ""}, {"sub/../", "a.doc", ""}}))
      << "a folder climbed out of may be a link to elsewhere";
  EXPECT_EQ(report.alreadyInList, (std::vector<std::string>{"./a.doc", here + "//./a.doc"}));
  // The first row was added by its relative name, with an empty folder, yet the absolute path of
  // the same file must be matched to it.
  AddDocuments(rows, {here + "/a.doc"}, docs.Reader());
  EXPECT_EQ(rows.Count(), 2u) << "a row's own spelling counts too";
#endif
}

// An exception from the reader ends only the path it was thrown for. Of the five paths two become
// rows and three are reported, in the order given, with the exception's text as the reason.
TEST(AddDocuments, DamagedDocumentsAreListedWithTheirReasonsAndTheOthersStillJoin) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "A"}, {"/d/broken.doc", "!"}, {"/d/c.doc", "C"}, {"/d/worse.doc", "!"}};
  TRenameRowVector rows;
  const TAddReport report =
      AddDocuments(rows, {"/d/a.doc", "/d/broken.doc", "/d/c.doc", "/d/worse.doc", "/d/broken.doc"}, docs.Reader());
  EXPECT_EQ(rows.Rows, (std::vector<TRenameRow>{{"/d/", "a.doc", ""}, {"/d/", "c.doc", ""}}));
  EXPECT_EQ(report.added, 2u);
  ASSERT_EQ(report.unreadable.size(), 3u) << "a damaged document is in no row, so a repeat is read again";
  EXPECT_EQ(report.unreadable[0].path, "/d/broken.doc");
  EXPECT_EQ(report.unreadable[0].reason, "broken directory");
  EXPECT_EQ(report.unreadable[1].path, "/d/worse.doc");
}

TEST(GenerateNewNames, PressedAgainGivesTheSameNamesAsTheRowsOwnNamesAreNotTakenForThem) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "Memo"}, {"/d/b.doc", "Memo"}, {"/d/c.doc", "Memo"}, {"/d/x.xls", "Memo"}};
  const std::set<std::string> disk = {"/d/Memo_2.doc"};
  const TFileExistsTest fileExists = [&](const std::string& path) { return disk.contains(path); };
  TRenameRowVector rows;
  rows.Rows = {{"/d/", "a.doc", ""}, {"/d/", "b.doc", "Memo_1.doc"}, {"/d/", "c.doc", ""}, {"/d/", "x.xls", ""}};
  // b's own name keeps 1 for it, the disk holds 2.
  const std::vector<std::string> expected = {"Memo_3.doc", "Memo_1.doc", "Memo_4.doc", "Memo_1.xls"};
  for (int pass = 1; pass <= 3; ++pass) {
    const TGenerateReport report = GenerateNewNames(rows, ByTitle(), docs.Reader(), fileExists);
    EXPECT_EQ(report.named, 4u);
    std::vector<std::string> names;
    for (const TRenameRow& row : rows.Rows) names.push_back(row.NewFilename);
    EXPECT_EQ(names, expected) << "pass " << pass;
  }
}

// For b.doc number 1 is on the disk and 2 belongs to the other row's document, so it gets 3. For
// the document already called Memo_2.doc number 1 is taken as well, but the file that holds 2 is
// its own, so it stays at 2.
TEST(GenerateNewNames, ADocumentRenamedToItsNumberedNameKeepsTheNumber) {
  FakeDocuments docs;
  docs.titles = {{"/d/Memo_2.doc", "Memo"}, {"/d/b.doc", "Memo"}};
  const std::set<std::string> disk = {"/d/Memo_1.doc", "/d/Memo_2.doc", "/d/b.doc"};
  const TFileExistsTest fileExists = [&](const std::string& path) { return disk.contains(path); };
  TRenameRowVector rows;
  // The first row's document was renamed to Memo_2.doc: that file is its own.
  rows.Rows = {{"/d/", "b.doc", ""}, {"/d/", "Memo_2.doc", "Memo_2.doc"}};
  GenerateNewNames(rows, ByTitle(), docs.Reader(), fileExists);
  EXPECT_EQ(rows.NewFilename(0), "Memo_3.doc") << "another document's file stays taken";
  EXPECT_EQ(rows.NewFilename(1), "Memo_2.doc");
}

// The reader answers NotADocument for gone.doc, so its row is left as it is. Its planned
// Memo_1.doc still blocks that number, and as the disk is empty, only the list can have pushed
// b.doc on to 2.
TEST(GenerateNewNames, RowsThatNoLongerQualifyKeepTheirNamesAndStillCount) {
  FakeDocuments docs;
  docs.titles = {{"/d/b.doc", "Memo"}};
  TRenameRowVector rows;
  rows.Rows = {{"/d/", "gone.doc", "Memo_1.doc"}, {"/d/", "b.doc", ""}};
  GenerateNewNames(rows, ByTitle(), docs.Reader(), kEmptyDisk);
  EXPECT_EQ(rows.NewFilename(0), "Memo_1.doc");
  EXPECT_EQ(rows.NewFilename(1), "Memo_2.doc");
}

// The old names of all three rows differ from what their titles give, so it shows which rows were
// written: a.doc and c.doc get fresh names, while the row between them keeps old-b and is counted
// as unreadable, not as named.
TEST(GenerateNewNames, ADamagedDocumentKeepsItsRowsNameAndThePassGoesOn) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "A"}, {"/d/broken.doc", "!"}, {"/d/c.doc", "C"}};
  TRenameRowVector rows;
  rows.Rows = {{"/d/", "a.doc", "old-a"}, {"/d/", "broken.doc", "old-b"}, {"/d/", "c.doc", "old-c"}};
  const TGenerateReport report = GenerateNewNames(rows, ByTitle(), docs.Reader(), kEmptyDisk);
  const std::vector<TRenameRow> expected = {
      {"/d/", "a.doc", "A_1.doc"}, {"/d/", "broken.doc", "old-b"}, {"/d/", "c.doc", "C_1.doc"}};
  EXPECT_EQ(rows.Rows, expected);
  EXPECT_EQ(report.named, 2u);
  ASSERT_EQ(report.unreadable.size(), 1u);
  EXPECT_EQ(report.unreadable[0].path, "/d/broken.doc");
  EXPECT_EQ(report.unreadable[0].reason, "broken directory");
}

TEST(GenerateNewNames, KeepUnnamedLeavesDocumentsWithoutAValueUnderTheirNames) {
  FakeDocuments docs;
  // " .. " cleans to dots only, which give a name nothing.
  docs.titles = {{"/d/IllustrativeCases.docx", ""}, {"/d/b.doc", "Memo"}, {"/d/dots.doc", " .. "}};
  // The rows are built anew for each setting, so no name from the first round is left when the
  // second begins. A document that stays under its own name still gets that name as its new one,
  // and is counted in kept instead of named: 2 and 1 with the setting, 0 and 3 without.
  for (const bool keep : {false, true}) {
    TRenameRowVector rows;
    rows.Rows = {{"/d/", "IllustrativeCases.docx", ""}, {"/d/", "b.doc", ""}, {"/d/", "dots.doc", ""}};
    TNamingSettings settings = ByTitle();
    settings.Prefix = "P";  // a prefix is no field
    settings.KeepUnnamed = keep;
    settings.PassOverPlaceholders = false;  // dots are no placeholder here, only nothing for a name
    const TGenerateReport report = GenerateNewNames(rows, settings, docs.Reader(), kEmptyDisk);
    const std::vector<std::string> expected =
        keep ? std::vector<std::string>{"IllustrativeCases.docx", "P_Memo_1.doc", "dots.doc"}
             : std::vector<std::string>{"P_1.docx", "P_Memo_1.doc", "P_.._1.doc"};
    for (std::size_t row = 0; row < rows.Count(); ++row) EXPECT_EQ(rows.NewFilename(row), expected[row]) << keep;
    EXPECT_EQ(report.kept, keep ? 2u : 0u);
    EXPECT_EQ(report.named, keep ? 1u : 3u);
  }
}

// The answer has one text per row, at the row's index, and an empty text means the name is free.
// Rows are judged as moves made from top to bottom, so their order matters: Report.doc is free for
// Draft.doc because an earlier row leaves it, while Late.doc is still taken when x.doc wants it. A
// name planned twice in a folder is reported on both rows. That a row's own file is absent from
// this disk, as with c.doc in /e/, is not reported.
TEST(TakenNewFilenames, MarksNamesOfExistingFilesAndNamesSharedWithinAFolder) {
  const std::set<std::string> disk = {"/d/a.doc",      "/d/Exists.doc", "/d/b.doc",
                                      "/e/Shared.doc", "/g/Report.doc", "/g/Draft.doc",
                                      "/g/Late.doc",   "/g/Exists.doc", "/g/y.doc"};
  const TFileExistsTest fileExists = [&](const std::string& path) { return disk.contains(path); };
  TRenameRowVector rows;
  rows.Rows = {
      {"/d/", "a.doc", "Exists.doc"},      // a file has the name
      {"/d/", "b.doc", "Shared.doc"},      // so does the next row
      {"/d/", "c.doc", "Shared.doc"},      //
      {"/e/", "c.doc", "Free.doc"},        // the same name in another folder is no clash
      {"/e/", "d.doc", "d.doc"},           // keeps its name: its own file
      {"/e/", "f.doc", ""},                // no name yet
      {"/f/", "g.doc", "a.doc"},           // a name taken only in another folder
      {"/g/", "Report.doc", "Final.doc"},  // leaves its name first
      {"/g/", "Draft.doc", "Report.doc"},  // so this one is free
      {"/g/", "x.doc", "Late.doc"},        // a document that leaves only later
      {"/g/", "Late.doc", "Later.doc"},    //
      {"/g/", "y.doc", "Exists.doc"},      // cannot leave its name (another file has its new one)
      {"/g/", "z.doc", "y.doc"},           // so this one is taken
  };
  const std::vector<std::string> expected = {"a file of that name already exists",
                                             "another row has this new name",
                                             "another row has this new name",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "a file of that name already exists",
                                             "",
                                             "a file of that name already exists",
                                             "a file of that name already exists"};
  EXPECT_EQ(TakenNewFilenames(rows, fileExists), expected);
}

// Names that differ only in case are one name on Windows' file systems: two rows planning them
// collide there, and a row whose document leaves a name frees it in any case.
TEST(TakenNewFilenames, NamesThatDifferInCaseAloneAreOneNameWhereTheSystemSaysSo) {
  const std::set<std::string> disk = {"/d/a.doc", "/d/b.doc", "/d/c.doc"};
  // Compares by TSameName instead of looking the path up in the set, so that the made-up disk
  // follows the same rule on case as the system the test runs on. A lookup in the set would tell
  // B.DOC from b.doc everywhere.
  const TFileExistsTest fileExists = [&](const std::string& path) {
    return std::any_of(disk.begin(), disk.end(), [&](const std::string& file) { return TSameName{}(file, path); });
  };
  TRenameRowVector rows;
  rows.Rows = {{"/d/", "a.doc", "Memo.doc"}, {"/d/", "b.doc", "MEMO.doc"}, {"/d/", "c.doc", "B.DOC"}};
  // Asks the system's rule at run time, so one test holds for both. Where case matters, the three
  // plans are three free names and the expected texts are all empty.
  const bool oneName = TSameName{}("Memo.doc", "MEMO.doc");
  const std::string shared = oneName ? "another row has this new name" : "";
  // B.DOC is b.doc on Windows, whose row cannot leave it: its own new name is taken.
  const std::string onDisk = oneName ? "a file of that name already exists" : "";
  EXPECT_EQ(TakenNewFilenames(rows, fileExists), (std::vector<std::string>{shared, shared, onDisk}));
}

// Runs RenameAll without a journal and keeps the old path and reason of each failure. A second
// call on the same object would add to the lists but replace the report, so a test that renames
// twice uses a new object for the second run.
struct RenameRun {
  std::vector<std::string> failures;
  std::vector<std::string> reasons;
  TRenameReport report;
  void operator()(TRenameRows& rows) {
    report = RenameAll(rows, [this](const TRenameFailure& failure) {
      failures.push_back(failure.oldPath);
      reasons.push_back(failure.reason);
      // Going on after a failure lets the later rows be tried, so one run collects the failures of
      // the whole list.
      return TFailureAnswer::Skip;
    });
  }
};

TEST(RenameAll, SameNameWithoutNumberingMovesTheFirstAndReportsTheSecond) {
  test::TempFolder folder;
  folder.Write("a.doc", "first");
  folder.Write("b.doc", "second");
  FakeDocuments docs;
  docs.titles = {{folder.Path() + "a.doc", "Memo"}, {folder.Path() + "b.doc", "Memo"}};
  TRenameRowVector rows;
  AddDocuments(rows, {folder.Path() + "a.doc", folder.Path() + "b.doc"}, docs.Reader());
  GenerateNewNames(rows, ByTitle(false), docs.Reader(), FileExists);
  // Without numbering the generator leaves both rows with the same name. The clash is met only
  // during the moves: a.doc takes Memo.doc, and b.doc then finds it there.
  ASSERT_EQ(rows.NewFilename(1), "Memo.doc");

  RenameRun run;
  run(rows);
  EXPECT_EQ(run.failures, std::vector<std::string>{folder.Path() + "b.doc"});
  EXPECT_EQ(run.reasons, std::vector<std::string>{"a file of that name already exists"});
  EXPECT_EQ(run.report.renamed, 1u);
  EXPECT_EQ(run.report.failed, 1u);
  EXPECT_EQ(test::ReadFile(folder.Path() + "Memo.doc"), "first");
  EXPECT_EQ(test::ReadFile(folder.Path() + "b.doc"), "second");
  EXPECT_FALSE(FileExists(folder.Path() + "a.doc"));

  // The moved row shows the document as it is now, so a second run has nothing to do for it.
  EXPECT_EQ(rows.Rows[0], (TRenameRow{folder.Path(), "Memo.doc", "Memo.doc"}));
  // The row that failed keeps its present name and its plan, so it can be tried again.
  EXPECT_EQ(rows.Rows[1], (TRenameRow{folder.Path(), "b.doc", "Memo.doc"}));
  ASSERT_EQ(run.report.moved.size(), 1u);
  EXPECT_EQ(run.report.moved[0].from, "a.doc");
  EXPECT_EQ(run.report.moved[0].to, "Memo.doc");
  RenameRun again;
  again(rows);
  // In the second run the first row's two names are equal, so it counts neither as renamed nor as
  // failed. The second row is tried again and fails as before.
  EXPECT_EQ(again.failures, (std::vector<std::string>{folder.Path() + "b.doc"}));
  EXPECT_EQ(again.report.renamed, 0u);
  EXPECT_EQ(test::ReadFile(folder.Path() + "Memo.doc"), "first");

  // Undone behind the list's back, the rows get their old names again.
  std::filesystem::rename(folder.Path() + "Memo.doc", folder.Path() + "a.doc");
  // The file was put back just above, and this call brings the rows in line with it, from the list
  // of moves made. The first row shows a.doc again and keeps Memo.doc as its plan; the second
  // never moved and stays as it was.
  RestoreOriginalFilenames(rows, run.report.moved, FileExists);
  EXPECT_EQ(rows.Rows[0], (TRenameRow{folder.Path(), "a.doc", "Memo.doc"}));
  EXPECT_EQ(rows.Rows[1], (TRenameRow{folder.Path(), "b.doc", "Memo.doc"}));
}

// A journal that keeps what it is told.
struct RecordingJournal : TMoveJournal {
  // Both hold old paths in the order they were told, which lets a test compare the failed moves as
  // a list.
  std::vector<std::string> announced, failed;
  bool BeforeMove(const std::string& from, const std::string&) override {
    announced.push_back(from);
    return true;
  }
  bool Commit() override { return true; }
  bool MoveFailed(const std::string& from, const std::string&) override {
    failed.push_back(from);
    return true;
  }
  bool Finish(bool) override { return true; }
  std::string Error() const override { return ""; }
};

TEST(RenameAll, SkipGoesOnSkipAllAsksNoMoreAndStopMakesNoFurtherMove) {
  struct Case {
    TFailureAnswer answer;
    std::size_t asked, renamed, failed;
    bool stopped;
  };
  // The four rows alternate between a missing document and one that can be moved. Skip is asked
  // for at both missing ones. SkipAll is asked for once, yet the second missing one still counts
  // as failed. Stop is given at the very first row, before a move was made, so nothing is renamed
  // and one failure is counted.
  const Case cases[] = {
      {TFailureAnswer::Skip, 2, 2, 2, false},
      {TFailureAnswer::SkipAll, 1, 2, 2, false},
      {TFailureAnswer::Stop, 1, 0, 1, true},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    folder.Write("a.doc", "a");
    folder.Write("c.doc", "c");
    const std::string d = folder.Path();
    TRenameRowVector rows;
    rows.Rows = {
        {d, "gone.doc", "x.doc"}, {d, "a.doc", "New-a.doc"}, {d, "lost.doc", "y.doc"}, {d, "c.doc", "New-c.doc"}};
    RecordingJournal journal;
    std::size_t asked = 0;
    const TRenameReport report = RenameAll(
        rows,
        [&](const TRenameFailure&) {
          ++asked;
          return c.answer;
        },
        &journal);
    const int answer = static_cast<int>(c.answer);
    EXPECT_EQ(asked, c.asked) << answer;
    EXPECT_EQ(report.renamed, c.renamed) << answer;
    EXPECT_EQ(report.failed, c.failed) << answer;
    EXPECT_EQ(report.stopped, c.stopped) << answer;
    EXPECT_EQ(FileExists(d + "New-a.doc"), !c.stopped) << answer;
    EXPECT_EQ(FileExists(d + "a.doc"), c.stopped) << answer;
    // Even after a stop at the first row all four moves have been announced, so announcing runs
    // ahead of the moves. This is why the journal must also hear of rows that were never tried:
    // with Stop it records four moves as not made, while the report counts one failure.
    EXPECT_EQ(journal.announced.size(), 4u);
    // Every announced move that was not made is on record as such, so undo never looks for it.
    const std::vector<std::string> notMade =
        c.stopped ? std::vector<std::string>{d + "gone.doc", d + "a.doc", d + "lost.doc", d + "c.doc"}
                  : std::vector<std::string>{d + "gone.doc", d + "lost.doc"};
    EXPECT_EQ(journal.failed, notMade) << answer;
  }
}

TEST(RenameAll, InvalidNewNamesAreReportedAndMoveNothing) {
  test::TempFolder folder;
  // With this folder in place, the move to sub/x.doc could succeed if the name were not refused,
  // so the check on separators is really put to the test.
  std::filesystem::create_directory(folder.Path() + "sub");
  // The last name is built with its length, 5 + 1 + 4 = 10 bytes, because a string made from the
  // bare literal would end at the zero byte and become the valid name x.doc.
  const std::pair<std::string, std::string> cases[] = {
      {".", "it names a folder"},
      {"..", "it names a folder"},
      {"sub/x.doc", "it holds a path separator"},
      {"/x.doc", "it holds a path separator"},
      {"a\x01b.doc", "it holds a control character"},
      {"a\nb.doc", "it holds a control character"},
      {"a\x1f.doc", "it holds a control character"},
      {std::string("x.doc\0.txt", 10), "it holds a control character"},
  };
  for (const auto& [name, rule] : cases) {
    folder.Write("a.doc", "doc");
    TRenameRowVector rows;
    rows.Append(folder.Path(), "a.doc", name);
    RenameRun run;
    run(rows);
    EXPECT_EQ(run.failures, std::vector<std::string>{folder.Path() + "a.doc"}) << name;
    EXPECT_EQ(run.reasons, std::vector<std::string>{"the new name is not valid: " + rule}) << name;
    EXPECT_EQ(test::ReadFile(folder.Path() + "a.doc"), "doc") << name;
    // An iterator over an empty folder equals the end iterator, so this says that nothing was
    // moved into sub.
    EXPECT_EQ(std::filesystem::directory_iterator(folder.Path() + "sub"), std::filesystem::directory_iterator());
  }
  // Counted after all the cases, so a file left in the folder under any of the refused names would
  // raise the number.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "only a.doc and sub";
}

// The row without a new name counts neither as renamed nor as failed, so the three rows add up to
// one of each. The missing document in the middle must not keep c.doc from its move.
TEST(RenameAll, PassesOverRowsWithoutANewNameAndGoesOnAfterFailures) {
  test::TempFolder folder;
  folder.Write("a.doc", "a");
  folder.Write("c.doc", "c");
  TRenameRowVector rows;
  rows.Rows = {
      {folder.Path(), "a.doc", ""}, {folder.Path(), "missing.doc", "m.doc"}, {folder.Path(), "c.doc", "New-c.doc"}};
  RenameRun run;
  run(rows);
  EXPECT_EQ(run.failures, std::vector<std::string>{folder.Path() + "missing.doc"});
  EXPECT_EQ(run.reasons, std::vector<std::string>{"the document is no longer there"});
  EXPECT_EQ(run.report.renamed, 1u);
  EXPECT_EQ(run.report.failed, 1u);
  EXPECT_EQ(test::ReadFile(folder.Path() + "a.doc"), "a");
  EXPECT_EQ(test::ReadFile(folder.Path() + "New-c.doc"), "c");
  EXPECT_FALSE(FileExists(folder.Path() + "c.doc"));
}

TEST(RenameAll, NewNamesWithoutSeparatorsOrControlsAreValid) {
  // The accented letters are bytes above 0x7f. Where char is signed these are negative, so a
  // control character check that compared plain char values with 0x20 would refuse them.
  for (const char* name : {"Memo_1.doc", ".hidden", "a b", "R\xc3\xa9sum\xc3\xa9.doc"}) {
    EXPECT_TRUE(IsValidNewFilename(name)) << name;
  }
  // A backslash and a colon are a POSIX name's own characters; on Windows they separate, and a name
  // there ends with no dot.
  EXPECT_EQ(IsValidNewFilename("a\\b:c"), !IsPathSeparator('\\'));
  EXPECT_EQ(IsValidNewFilename("..."), !IsPathSeparator('\\'));
  EXPECT_EQ(NewFilenameProblem(""), "it is empty");
  // 255 bytes is the longest name accepted and 256 the shortest refused for its length. Bytes are
  // counted, so an accented letter in UTF-8 uses up two.
  EXPECT_TRUE(IsValidNewFilename(std::string(255, 'x')));
  EXPECT_EQ(NewFilenameProblem(std::string(256, 'x')), "it is longer than 255 bytes");
  // The text shown to the user gives the old path and the reason, and leaves out the new path.
  EXPECT_EQ(RenameFailureMessage({"/d/a.doc", "/d/b.doc", "a file of that name already exists"}),
            "Could not rename file:/d/a.doc\n\na file of that name already exists");
}

#ifdef _WIN32
// A document another program holds open without sharing it (as Word may): the rename fails with
// the system's words for a sharing violation.
TEST(RenameAll, ARefusalOfTheSystemIsReportedInItsWords) {
  test::TempFolder folder;
  const std::string held = folder.Write("a.doc", "a");
  // A share mode of 0 refuses other programs any access while the handle is open, and so the
  // rename too.
  HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  TRenameRowVector rows;
  rows.Rows = {{folder.Path(), "a.doc", "b.doc"}};
  RenameRun run;
  run(rows);
  // The handle has to be closed before the file is read below, since it would shut out that read
  // as well.
  CloseHandle(holder);
  EXPECT_EQ(run.reasons, std::vector<std::string>{std::system_category().message(ERROR_SHARING_VIOLATION)});
  EXPECT_EQ(test::ReadFile(folder.Path() + "a.doc"), "a");
}
#else
TEST(RenameAll, ARefusalOfTheSystemIsReportedInItsWords) {
  test::TempFolder folder;
  folder.Write("a.doc", "a");
  // A folder path longer than any path the system takes.
  std::string tooLong = folder.Path();
  while (tooLong.size() <= 4096) tooLong += std::string(200, 'x') + "/";
  // The folder path is made of names of 200 bytes, each short enough by itself, so it is the path
  // as a whole that is too long. The reason expected is the one for length, not that the document
  // is missing, although these folders do not exist.
  TRenameRowVector rows;
  rows.Rows = {{tooLong, "a.doc", "b.doc"}};
  RenameRun run;
  run(rows);
  EXPECT_EQ(run.reasons, std::vector<std::string>{std::system_category().message(ENAMETOOLONG)});
  EXPECT_EQ(test::ReadFile(folder.Path() + "a.doc"), "a");
}
#endif

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// With NumberWhenTaken a name stays unnumbered while it is free on disk and in the list; a taken
// one gets the first free number from 2. Generating again changes nothing.
TEST(GenerateNewNames, NumbersOnlyNamesThatAreTaken) {
  struct Case {
    const char* what;
    std::vector<std::string> titles;  // of /d/0.pdf, /d/1.pdf, ...
    std::set<std::string> onDisk;
    std::vector<std::string> names;
  };
  // Numbers are looked for on the disk and in the list together. With Report.pdf and Report_2.pdf
  // on the disk, the first row gets 3 and the second 4. A title that ends in a number of its own
  // also holds that number: for Report, Report_2, Report the third row finds the plain name and 2
  // taken and gets 3.
  const Case cases[] = {
      {"nothing taken", {"Report", "Memo"}, {}, {"Report.pdf", "Memo.pdf"}},
      {"taken in the list", {"Report", "Report", "Report"}, {}, {"Report.pdf", "Report_2.pdf", "Report_3.pdf"}},
      {"taken on disk", {"Report"}, {"/d/Report.pdf"}, {"Report_2.pdf"}},
      {"numbers taken on disk too",
       {"Report", "Report"},
       {"/d/Report.pdf", "/d/Report_2.pdf"},
       {"Report_3.pdf", "Report_4.pdf"}},
      {"a number of the title's own", {"Report_2", "Report"}, {}, {"Report_2.pdf", "Report.pdf"}},
      {"a number after a title's own",
       {"Report", "Report_2", "Report"},
       {},
       {"Report.pdf", "Report_2.pdf", "Report_3.pdf"}},
      {"the document's own name is not taken for it", {"Report"}, {"/d/0.pdf"}, {"Report.pdf"}},
  };
  for (const Case& c : cases) {
    FakeDocuments docs;
    TRenameRowVector rows;
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
      docs.titles["/d/" + std::to_string(i) + ".pdf"] = c.titles[i];
      rows.Append("/d/", std::to_string(i) + ".pdf", "");
    }
    TNamingSettings settings = ByTitle();
    // Set on top of the numbering from ByTitle, this changes the first name from Report_1.pdf to
    // Report.pdf.
    settings.NumberWhenTaken = true;
    const TFileExistsTest disk = [&](const std::string& path) { return c.onDisk.contains(path) || path == "/d/0.pdf"; };
    // The second pass starts with the names given by the first. If a row's own plan counted as
    // taken, Report.pdf would turn into Report_2.pdf here.
    for (int pass = 0; pass < 2; ++pass) {
      GenerateNewNames(rows, settings, docs.Reader(), disk);
      std::vector<std::string> names;
      for (const TRenameRow& row : rows.Rows) names.push_back(row.NewFilename);
      EXPECT_EQ(names, c.names) << c.what << ", pass " << pass;
    }
  }
}

// The text of the fields is cut after its last whole word within the limit; prefix, suffix and
// number stay whole and do not count.
TEST(GenerateNewNames, ShortensTheFieldsToWholeWords) {
  struct Case {
    const char* what;
    std::size_t maxLength;
    std::string title;
    const char* name;
  };
  // The title has 22 characters, so a limit of 22 leaves it whole. At 21 the cut falls inside
  // System, and the text goes back to the end of File, which is also where a limit of 15 falls.
  // The accented title shows what is counted: its first word is 6 characters but 8 bytes and still
  // fits a limit of 6. A limit of 0 means none.
  const Case cases[] = {
      {"no limit", 0, "The Google File System", "P_The Google File System_S_1.pdf"},
      {"within the limit", 22, "The Google File System", "P_The Google File System_S_1.pdf"},
      {"cut after a whole word", 21, "The Google File System", "P_The Google File_S_1.pdf"},
      {"a word ending at the limit", 15, "The Google File System", "P_The Google File_S_1.pdf"},
      {"one long word is cut where it must", 4, "Supercalifragilistic", "P_Supe_S_1.pdf"},
      {"characters, not bytes", 6, "R\xC3\xA9sum\xC3\xA9 long", "P_R\xC3\xA9sum\xC3\xA9_S_1.pdf"},
      {"spaces left at the end go", 8, "Annual   Report", "P_Annual_S_1.pdf"},
  };
  for (const Case& c : cases) {
    FakeDocuments docs;
    docs.titles["/d/a.pdf"] = c.title;
    TRenameRowVector rows;
    rows.Append("/d/", "a.pdf", "");
    TNamingSettings settings = ByTitle();
    settings.Prefix = "P";
    settings.Suffix = "S";
    settings.MaxLength = c.maxLength;
    GenerateNewNames(rows, settings, docs.Reader(), kEmptyDisk);
    EXPECT_EQ(rows.Rows[0].NewFilename, c.name) << c.what;
  }
  // Between the values of two fields the delimiter is a word's end too.
  TNamingSettings settings;
  settings.Labels = {"Title", "Author"};
  settings.AutoIncrement = false;
  // The joined text is Annual_Ada Lovelace. Its first 12 characters are Annual_Ada L, which ends
  // inside a word, so the text goes back to Annual_Ada.
  settings.MaxLength = 12;
  TSummaryInformation info;
  info.Title = "Annual";
  info.Author = "Ada Lovelace";
  EXPECT_EQ(GatherName(settings, info), "Annual_Ada");
  // Seven characters reach just past the delimiter, which is dropped because no value follows it.
  settings.MaxLength = 7;
  EXPECT_EQ(GatherName(settings, info), "Annual");
}

// Reading on several threads names the rows exactly as reading on one does, and reports the
// documents that could not be read in the rows' order.
TEST(GenerateNewNames, ReadsOnSeveralThreadsAndNamesAsOneWould) {
  TRenameRowVector one;
  for (int i = 0; i < 300; ++i) one.Append("/d/", std::to_string(i) + ".doc", "");
  TRenameRowVector many = one;
  // Keeps no state, so several threads can call it at once without a lock. What it answers depends
  // only on the number in the path, which makes the two runs comparable.
  const TDocumentReader reader = [](const std::string& path, TSummaryInformation& info) {
    // Skips the three characters of /d/, and stoi stops at the dot: /d/102.doc gives 102.
    const int n = std::stoi(path.substr(3));
    if (n % 97 == 5) throw EStorageError(EStorageError::kCorrupt, "broken " + std::to_string(n));
    info.Clear();
    // Only seven titles are shared by all the rows, so the numbers show the order of naming. Rows
    // 7 and 14 both have the title T0 and must get T0_1 and T0_2, whichever of them was read
    // first.
    info.Title = "T" + std::to_string(n % 7);
    return n % 11 == 0 ? TDocumentVerdict::NotADocument : TDocumentVerdict::Qualifies;
  };
  // The last argument is the number of threads, 1 here and 6 in the next call, on equal lists.
  const TGenerateReport a = GenerateNewNames(one, ByTitle(), reader, kEmptyDisk, {}, 1);
  const TGenerateReport b = GenerateNewNames(many, ByTitle(), reader, kEmptyDisk, {}, 6);
  EXPECT_EQ(many.Rows, one.Rows);
  EXPECT_EQ(b.named, a.named);
  ASSERT_EQ(b.unreadable.size(), 4u);  // 5, 102, 199, 296
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b.unreadable[i].path, a.unreadable[i].path);
  EXPECT_EQ(b.sources, a.sources);
}

// Adding on several threads gives the rows and the report that adding on one does, a path given
// again read once.
TEST(AddDocuments, ReadsOnSeveralThreadsAndAddsAsOneWould) {
  std::vector<std::string> paths;
  // Gives 0 to 249 and then 0 to 149 again, so 150 of the 400 paths are repeats.
  for (int i = 0; i < 400; ++i) paths.push_back("/d/" + std::to_string(i % 250) + ".doc");
  std::mutex mutex;
  std::map<std::string, int> reads;
  const TDocumentReader reader = [&](const std::string& path, TSummaryInformation& info) {
    {
      // Held only while the count is raised, as the map is shared by the reading threads. The rest
      // of the reader runs outside the lock, so reads can still overlap.
      const std::lock_guard lock(mutex);
      ++reads[path];
    }
    const int n = std::stoi(path.substr(3));
    if (n % 61 == 7) throw EStorageError(EStorageError::kCorrupt, "broken " + std::to_string(n));
    info.Title = "T";
    return n % 5 == 0 ? TDocumentVerdict::NotADocument : TDocumentVerdict::Qualifies;
  };
  TRenameRowVector one;
  one.Append("/d/", "3.doc", "");  // in the list already
  TRenameRowVector many = one;
  const TAddReport a = AddDocuments(one, paths, reader);
  // Drops the counts of the first run, so the checks at the end speak of the run on six threads
  // alone.
  reads.clear();
  const TAddReport b = AddDocuments(many, paths, reader, {}, 6);
  EXPECT_EQ(many.Rows, one.Rows);
  EXPECT_EQ(b.added, a.added);
  EXPECT_EQ(b.alreadyInList, a.alreadyInList);
  ASSERT_EQ(b.passedOver.size(), a.passedOver.size());
  for (std::size_t i = 0; i < a.passedOver.size(); ++i) EXPECT_EQ(b.passedOver[i].path, a.passedOver[i].path);
  ASSERT_EQ(b.unreadable.size(), a.unreadable.size());
  for (std::size_t i = 0; i < a.unreadable.size(); ++i) EXPECT_EQ(b.unreadable[i].path, a.unreadable[i].path);
  // There are 250 different paths, and 3.doc is in the list from the start, so it needs no read.
  EXPECT_EQ(reads.size(), 249u) << "every path but the listed one";
  // This holds as well for repeated paths that end in no row, such as 7.doc, whose read throws,
  // and 0.doc, which does not qualify.
  for (const auto& [path, count] : reads) EXPECT_EQ(count, 1) << path;
}

}  // namespace
}  // namespace quorvane
