#include "naming/rename_commands.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "platform/file_paths.h"
#include "storage/structured_storage.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

// Documents by path: their title, or a storage error when the title is "!".
struct FakeDocuments {
  std::map<std::string, std::string> titles;
  std::vector<std::string> reads;

  TDocumentReader Reader() {
    return [this](const std::string& path, TSummaryInformation& info) {
      reads.push_back(path);
      const auto found = titles.find(path);
      if (found == titles.end()) return TDocumentVerdict::NotADocument;
      if (found->second == "!") throw EStorageError(EStorageError::kCorrupt, "broken directory");
      info.Clear();
      info.Title = found->second;
      return TDocumentVerdict::Qualifies;
    };
  }
};

const TFileExistsTest kEmptyDisk = [](const std::string&) { return false; };

TNamingSettings ByTitle(bool autoIncrement = true) {
  TNamingSettings settings;
  settings.Labels = {"Title"};
  settings.AutoIncrement = autoIncrement;
  return settings;
}

TEST(AddDocuments, AppendsQualifyingPathsInOrderWithoutANewName) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "A"}, {"/d/sub/b.xls", "B"}};
  TRenameRowVector rows;
  const TAddReport report =
      AddDocuments(rows, {"/d/notes.txt", "/d/a.doc", "/d/sub", "/d/sub/b.xls", "/d/a.doc"}, docs.Reader());
  const std::vector<TRenameRow> expected = {{"/d/", "a.doc", ""}, {"/d/sub/", "b.xls", ""}, {"/d/", "a.doc", ""}};
  EXPECT_EQ(rows.Rows, expected);
  EXPECT_EQ(docs.reads.size(), 5u);
  EXPECT_EQ(report.added, 3u);
  ASSERT_EQ(report.passedOver.size(), 2u);
  EXPECT_EQ(report.passedOver[0].path, "/d/notes.txt");
  EXPECT_EQ(report.passedOver[1].path, "/d/sub");
  EXPECT_EQ(report.passedOver[1].verdict, TDocumentVerdict::NotADocument);
}

TEST(AddDocuments, AStorageErrorEndsTheCommandKeepingEarlierRows) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "A"}, {"/d/broken.doc", "!"}, {"/d/c.doc", "C"}};
  TRenameRowVector rows;
  EXPECT_THROW(AddDocuments(rows, {"/d/a.doc", "/d/broken.doc", "/d/c.doc"}, docs.Reader()), EStorageError);
  ASSERT_EQ(rows.Count(), 1u);
  EXPECT_EQ(rows.OriginalFilename(0), "a.doc");
  EXPECT_EQ(docs.reads.size(), 2u);
}

TEST(GenerateNewNames, SecondPassNumbersPastNamesTheRowsStillShow) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "Memo"}, {"/d/b.doc", "Memo"}};
  TRenameRowVector rows;
  rows.Rows = {{"/d/", "a.doc", ""}, {"/d/", "b.doc", ""}};
  GenerateNewNames(rows, ByTitle(), docs.Reader(), kEmptyDisk);
  EXPECT_EQ(rows.NewFilename(0), "Memo_1.doc");
  EXPECT_EQ(rows.NewFilename(1), "Memo_2.doc");
  GenerateNewNames(rows, ByTitle(), docs.Reader(), kEmptyDisk);
  EXPECT_EQ(rows.NewFilename(0), "Memo_3.doc");
  EXPECT_EQ(rows.NewFilename(1), "Memo_1.doc");
}

TEST(GenerateNewNames, RowsThatNoLongerQualifyKeepTheirNamesAndStillCount) {
  FakeDocuments docs;
  docs.titles = {{"/d/b.doc", "Memo"}};
  TRenameRowVector rows;
  rows.Rows = {{"/d/", "gone.doc", "Memo_1.doc"}, {"/d/", "b.doc", ""}};
  GenerateNewNames(rows, ByTitle(), docs.Reader(), kEmptyDisk);
  EXPECT_EQ(rows.NewFilename(0), "Memo_1.doc");
  EXPECT_EQ(rows.NewFilename(1), "Memo_2.doc");
}

TEST(GenerateNewNames, AStorageErrorEndsThePassWhereItStands) {
  FakeDocuments docs;
  docs.titles = {{"/d/a.doc", "A"}, {"/d/broken.doc", "!"}, {"/d/c.doc", "C"}};
  TRenameRowVector rows;
  rows.Rows = {{"/d/", "a.doc", "old-a"}, {"/d/", "broken.doc", "old-b"}, {"/d/", "c.doc", "old-c"}};
  EXPECT_THROW(GenerateNewNames(rows, ByTitle(), docs.Reader(), kEmptyDisk), EStorageError);
  const std::vector<TRenameRow> expected = {
      {"/d/", "a.doc", "A_1.doc"}, {"/d/", "broken.doc", "old-b"}, {"/d/", "c.doc", "old-c"}};
  EXPECT_EQ(rows.Rows, expected);
}

struct RenameRun {
  std::vector<std::string> failures;
  std::vector<std::string> reasons;
  TRenameReport report;
  void operator()(const TRenameRows& rows) {
    report = RenameAll(rows, [this](const TRenameFailure& failure) {
      failures.push_back(failure.oldPath);
      reasons.push_back(failure.reason);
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

  // The rows still name the documents as they were, so a second run fails for both.
  RenameRun again;
  again(rows);
  EXPECT_EQ(again.failures, (std::vector<std::string>{folder.Path() + "a.doc", folder.Path() + "b.doc"}));
  EXPECT_EQ(again.reasons,
            (std::vector<std::string>{"the document is no longer there", "a file of that name already exists"}));
  EXPECT_EQ(again.report.renamed, 0u);
  EXPECT_EQ(test::ReadFile(folder.Path() + "Memo.doc"), "first");
}

TEST(RenameAll, InvalidNewNamesAreReportedAndMoveNothing) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.Path() + "sub");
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
    EXPECT_EQ(std::filesystem::directory_iterator(folder.Path() + "sub"), std::filesystem::directory_iterator());
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "only a.doc and sub";
}

TEST(RenameAll, PassesOverRowsWithoutANewNameAndGoesOnAfterFailures) {
  test::TempFolder folder;
  folder.Write("a.doc", "a");
  folder.Write("c.doc", "c");
  TRenameRowVector rows;
  rows.Rows = {
      {folder.Path(), "a.doc", ""}, {folder.Path(), "missing.doc", "m.doc"}, {folder.Path(), "c.doc", "C.doc"}};
  RenameRun run;
  run(rows);
  EXPECT_EQ(run.failures, std::vector<std::string>{folder.Path() + "missing.doc"});
  EXPECT_EQ(run.reasons, std::vector<std::string>{"the document is no longer there"});
  EXPECT_EQ(run.report.renamed, 1u);
  EXPECT_EQ(run.report.failed, 1u);
  EXPECT_EQ(test::ReadFile(folder.Path() + "a.doc"), "a");
  EXPECT_EQ(test::ReadFile(folder.Path() + "C.doc"), "c");
  EXPECT_FALSE(FileExists(folder.Path() + "c.doc"));
}

TEST(RenameAll, NewNamesWithoutSeparatorsOrControlsAreValid) {
  for (const char* name : {"Memo_1.doc", "...", ".hidden", "a b", "R\xc3\xa9sum\xc3\xa9.doc", "a\\b:c"}) {
    EXPECT_TRUE(IsValidNewFilename(name)) << name;
  }
  EXPECT_EQ(NewFilenameProblem(""), "it is empty");
  EXPECT_TRUE(IsValidNewFilename(std::string(255, 'x')));
  EXPECT_EQ(NewFilenameProblem(std::string(256, 'x')), "it is longer than 255 bytes");
  EXPECT_EQ(RenameFailureMessage({"/d/a.doc", "/d/b.doc", "a file of that name already exists"}),
            "Could not rename file:/d/a.doc\n\na file of that name already exists");
}

TEST(RenameAll, ARefusalOfTheSystemIsReportedInItsWords) {
  test::TempFolder folder;
  folder.Write("a.doc", "a");
  // A folder path longer than any path the system takes.
  std::string tooLong = folder.Path();
  while (tooLong.size() <= 4096) tooLong += std::string(200, 'x') + "/";
  TRenameRowVector rows;
  rows.Rows = {{tooLong, "a.doc", "b.doc"}};
  RenameRun run;
  run(rows);
  EXPECT_EQ(run.reasons, std::vector<std::string>{std::system_category().message(ENAMETOOLONG)});
  EXPECT_EQ(test::ReadFile(folder.Path() + "a.doc"), "a");
}

}  // namespace
}  // namespace quorvane
