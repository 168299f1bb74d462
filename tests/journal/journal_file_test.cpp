// The journal on disk: where it goes, how it is named and written, and how it is read back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "journal/journal_folder.h"
#include "journal/journal_reader.h"
#include "journal/journal_writer.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it for nullopt) for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied because the text getenv points to may change with the setenv that
    // follows.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty when the variable was unset before, which differs from one set to an empty text: the
  // destructor unsets the first and restores the second.
  std::optional<std::string> old_;
};

mode_t Permissions(const std::string& path) {
  // Starts zeroed, so a path that stat cannot find shows up as 0, which matches none of the
  // expected permissions.
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 0777;
}

TEST(JournalFolder, FollowsXdgStateHomeAndFallsBackOnTheHomeFolder) {
  struct Case {
    // A folder of nullopt means that none can be named. An empty or relative state folder counts
    // as unset and the home folder is used; a relative home folder is no use either, since the
    // journal's place would then depend on the current directory.
    std::optional<std::string> state, home, folder;
  };
  const Case cases[] = {
      {"/s/state", "/h/me", "/s/state/quorvane/journal"},
      {std::nullopt, "/h/me", "/h/me/.local/state/quorvane/journal"},
      {"", "/h/me", "/h/me/.local/state/quorvane/journal"},
      {"relative/state", "/h/me", "/h/me/.local/state/quorvane/journal"},
      {std::nullopt, std::nullopt, std::nullopt},
      {"relative", "also/relative", std::nullopt},
  };
  for (const Case& c : cases) {
    const ScopedVariable state("XDG_STATE_HOME", c.state);
    const ScopedVariable home("HOME", c.home);
    std::string error;
    const std::string folder = JournalFolder(error);
    EXPECT_EQ(folder, c.folder.value_or("")) << c.state.value_or("(unset)");
    // The error text is set exactly when no folder comes back, so callers can go by either.
    EXPECT_EQ(error.empty(), c.folder.has_value()) << error;
  }
}

TEST(JournalWriter, EveryJournalGetsAFileOfItsOwnThatOnlyTheUserReads) {
  const test::TempFolder state;
  const std::string folder = state.Path() + "quorvane/journal";
  std::set<std::string> paths;
  std::vector<std::unique_ptr<TJournalWriter>> writers;
  for (int i = 0; i < 4; ++i) {
    std::string error;
    writers.push_back(TJournalWriter::Create(folder, error));
    ASSERT_NE(writers.back(), nullptr) << error;
    paths.insert(writers.back()->Path());
    // The name a journal would get once undone is collected as well. Four journals with two names
    // each give eight, and as a set drops duplicates, fewer would mean a clash.
    paths.insert(UndoneJournalPath(writers.back()->Path()));
    EXPECT_TRUE(writers.back()->BeforeMove("/d/a" + std::to_string(i), "/d/b"));
    // The first one is undone at once: its name must not come back.
    if (i == 0) fs::rename(writers[0]->Path(), UndoneJournalPath(writers[0]->Path()));
  }
  EXPECT_EQ(paths.size(), 8u) << "journals started within one second share no file, undone or not";
  EXPECT_EQ(Permissions(folder), 0700u);
  for (const auto& writer : writers) {
    // The first journal was renamed above, so its permissions are read under the undone name.
    EXPECT_EQ(Permissions(writer.get() == writers[0].get() ? UndoneJournalPath(writer->Path()) : writer->Path()),
              0600u);
    // This has to work for the first writer too, although its file no longer has the name it was
    // created under.
    EXPECT_TRUE(writer->Finish(true)) << writer->Error();
  }
  const std::vector<TJournalFile> listed = ListJournals(folder);
  ASSERT_EQ(listed.size(), 4u);
  // The order must hold even among journals of the same second, where the time alone cannot
  // decide.
  EXPECT_EQ(listed.front().path, writers.back()->Path()) << "newest first";
  EXPECT_FALSE(listed.front().undone);
  EXPECT_EQ(listed.back().path, UndoneJournalPath(writers.front()->Path()));
  EXPECT_TRUE(listed.back().undone);
  EXPECT_EQ(test::ReadFile(listed.back().path), "{\"from\": \"/d/a0\", \"to\": \"/d/b\"}\n");
}

TEST(JournalWriter, EachLineIsInTheFileBeforeTheMoveAndAJournalWithoutMovesGoes) {
  const test::TempFolder state;
  std::string error;
  auto writer = TJournalWriter::Create(state.Path() + "j", error);
  ASSERT_NE(writer, nullptr) << error;
  ASSERT_TRUE(writer->BeforeMove("/d/a", "/d/b"));
  // The file is read while the writer is still open, so the line must have been written out by the
  // time BeforeMove returns. A crash right after the move then still leaves a record of it.
  EXPECT_EQ(test::ReadFile(writer->Path()), "{\"from\": \"/d/a\", \"to\": \"/d/b\"}\n");
  // The failed move takes back the only announced one. No move is left to undo, so Finish removes
  // the file.
  ASSERT_TRUE(writer->MoveFailed("/d/a", "/d/b"));
  EXPECT_TRUE(writer->Finish(false));
  EXPECT_FALSE(fs::exists(writer->Path()));
}

TEST(JournalWriter, RecordsRelativePathsAsAbsoluteOnesThatUndoCanRead) {
  const test::TempFolder state;
  std::string error;
  auto writer = TJournalWriter::Create(state.Path() + "j", error);
  ASSERT_NE(writer, nullptr) << error;
  // The relative paths are completed with the current directory when they are recorded.
  // ReadJournal reports relative paths as damage, and undo may run from another directory.
  ASSERT_TRUE(writer->BeforeMove("docs/a.doc", "docs/Memo.doc"));
  ASSERT_TRUE(writer->Finish(true));
  TJournalContents contents;
  ASSERT_TRUE(ReadJournal(writer->Path(), contents, error)) << error;
  EXPECT_TRUE(contents.damaged.empty());
  ASSERT_EQ(contents.moves.size(), 1u);
  const std::string here = fs::current_path().string();
  EXPECT_EQ(contents.moves[0].from, here + "/docs/a.doc");
  EXPECT_EQ(contents.moves[0].to, here + "/docs/Memo.doc");
}

TEST(JournalWriter, SaysWhyItCannotStart) {
  const test::TempFolder state;
  // A plain file stands where a parent folder is needed, so creating the folder fails whatever the
  // user's rights.
  state.Write("file", "in the way");
  std::string error;
  EXPECT_EQ(TJournalWriter::Create(state.Path() + "file/journal", error), nullptr);
  EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
}

TEST(ListJournals, TakesOnlyJournalNamesAndKnowsTheUndoneOnes) {
  const test::TempFolder folder;
  folder.Write("20261215-101500-42.jsonl", "");
  folder.Write("20261215-101500-42-2.undone.jsonl", "");
  folder.Write("20261214-235959-7.undone.jsonl", "");
  // The next three are passed over for different reasons: this one has a further ending after
  // .jsonl, notes.jsonl lacks the time and number, and the last has a fitting name but is a
  // folder.
  folder.Write("20261216-000000-9.jsonl.bak", "");
  folder.Write("notes.jsonl", "");
  fs::create_directory(folder.Path() + "20261217-000000-1.jsonl");
  const std::vector<TJournalFile> listed = ListJournals(folder.Path());
  ASSERT_EQ(listed.size(), 3u);
  // Both journals of 10:15:00 have the same time and number. The one with the extra -2 counts as
  // the later and comes first.
  EXPECT_EQ(listed[0].path, folder.Path() + "20261215-101500-42-2.undone.jsonl");
  EXPECT_TRUE(listed[0].undone);
  EXPECT_EQ(listed[1].path, folder.Path() + "20261215-101500-42.jsonl");
  // The time is taken from the name, 20261215-101500, and not from the file's own date, which here
  // is the moment of the test.
  EXPECT_EQ(listed[1].time, "2026-12-15 10:15:00");
  EXPECT_FALSE(listed[1].undone);
  EXPECT_EQ(listed[2].time, "2026-12-14 23:59:59");
  EXPECT_TRUE(ListJournals(folder.Path() + "missing").empty());

  EXPECT_EQ(UndoneJournalPath("/j/1-2.jsonl"), "/j/1-2.undone.jsonl");
  // A name already marked as undone stays as it is, so marking twice does no harm. A name without
  // the .jsonl ending gets the whole mark appended.
  EXPECT_EQ(UndoneJournalPath("/j/1-2.undone.jsonl"), "/j/1-2.undone.jsonl");
  EXPECT_EQ(UndoneJournalPath("/j/mine.txt"), "/j/mine.txt.undone.jsonl");
}

TEST(ReadJournal, ReadsPastDamageAndSaysWhichLinesItPassedOver) {
  const test::TempFolder folder;
  const std::string path = folder.Write("j.jsonl",
                                        "{\"from\": \"/d/a\", \"to\": \"/d/A\"}\n"                    // 1
                                        "{\"from\": \"/d/b\", \"to\": \"/d/B\"}\n"                    // 2
                                        "{\"from\": \"/d/b\", \"to\": \"/d/B\", \"moved\": false}\n"  // 3
                                        "not json\n"                                                  // 4
                                        "{\"from\": \"d/c\", \"to\": \"d/C\"}\n"                      // 5
                                        "\n"                                                          // 6
                                        "{\"from\": \"/d/x\", \"to\": \"/d/X\", \"moved\": false}\n"  // 7
                                        "{\"from\": \"/d/e\", \"to\": \"/d/E\"}\n"                    // 8
                                        "{\"from\": \"/d/f\", \"to\": \"/d/F");                       // 9, cut off
  TJournalContents contents;
  std::string error;
  ASSERT_TRUE(ReadJournal(path, contents, error)) << error;
  const std::vector<TJournalEntry> moves = {{"/d/a", "/d/A", true}, {"/d/e", "/d/E", true}};
  EXPECT_EQ(contents.moves, moves);
  std::vector<std::pair<std::size_t, std::string>> damaged;
  for (const TDamagedLine& line : contents.damaged) damaged.emplace_back(line.line, line.why);
  const std::vector<std::pair<std::size_t, std::string>> expected = {
      {4, "not a well-formed JSON object"}, {5, "\"from\" is not an absolute path"},
      {6, "not a well-formed JSON object"}, {7, "a failed move that no line before announces"},
      {9, "the line is cut off"},
  };
  EXPECT_EQ(damaged, expected);
}

TEST(ReadJournal, SaysWhyAJournalCannotBeRead) {
  const test::TempFolder folder;
  TJournalContents contents;
  // The second path is the folder itself. On Linux a folder can be opened for reading and fails
  // only at the read, so both steps need their errors reported.
  for (const std::string& path : {folder.Path() + "missing.jsonl", folder.Path()}) {
    std::string error;
    EXPECT_FALSE(ReadJournal(path, contents, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  std::string error;
  // An empty journal is valid: reading succeeds with no moves and no damage.
  EXPECT_TRUE(ReadJournal(folder.Write("empty.jsonl", ""), contents, error));
  EXPECT_TRUE(contents.moves.empty());
  EXPECT_TRUE(contents.damaged.empty());
}

}  // namespace
}  // namespace quorvane
