// The journal on disk: where it goes, how it is named and written, and how it is read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "journal/journal_folder.h"
#include "journal/journal_reader.h"
#include "journal/journal_writer.h"
#include "platform/environment.h"
#include "platform/file_paths.h"
#include "platform/json_text.h"
#include "tests/journal/rooted.h"
#include "tests/support/links.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it for nullopt) for the life of the object.
class ScopedVariable {
 public:
  // The old value is copied before the new one is set, because setting a variable may invalidate
  // the pointer that getenv returned. If the variable was unset, old_ stays nullopt and the
  // destructor unsets it again.
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    SetEnvironmentVariable(name, value);
  }
  // Runs also when a failed ASSERT leaves the test early, so a changed variable does not leak into
  // the next test.
  ~ScopedVariable() { SetEnvironmentVariable(name_, old_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // nullopt means the variable was unset, which is not the same as set to an empty string.
  std::optional<std::string> old_;
};

#ifndef _WIN32
// Gives the nine permission bits without the file type. If stat fails, the zeroed status yields 0,
// which matches neither 0700 nor 0600, so a missing file fails the expectation.
mode_t Permissions(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 0777;
}
#endif

#ifdef _WIN32
TEST(JournalFolder, IsInTheUsersLocalApplicationData) {
  {
    const ScopedVariable local("LOCALAPPDATA", "C:\\Users\\me\\AppData\\Local");
    std::string error;
    EXPECT_EQ(JournalFolder(error), "C:\\Users\\me\\AppData\\Local\\Quorvane\\journal");
    EXPECT_EQ(error, "");
  }
  // The object in the block above is gone by now and has restored the variable, so this one saves
  // the real value and not the made-up path.
  const ScopedVariable local("LOCALAPPDATA", std::nullopt);
  std::string error;
  EXPECT_EQ(JournalFolder(error), "");
  EXPECT_EQ(error, "LOCALAPPDATA names no folder for the journal");
}
#else
// Only an absolute path counts, as the XDG base directory specification asks. An unset, empty or
// relative XDG_STATE_HOME leads to .local/state below HOME, and if HOME is no absolute path
// either, there is no folder and an error is given.
TEST(JournalFolder, FollowsXdgStateHomeAndFallsBackOnTheHomeFolder) {
  struct Case {
    // A folder of nullopt stands for failure: an empty result together with a message.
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
    // Both variables are set before the call and restored at the end of the round, so no case sees
    // the values of the one before it.
    const ScopedVariable state("XDG_STATE_HOME", c.state);
    const ScopedVariable home("HOME", c.home);
    std::string error;
    const std::string folder = JournalFolder(error);
    EXPECT_EQ(folder, c.folder.value_or("")) << c.state.value_or("(unset)");
    // The error must be empty exactly when a folder is found; a caller can then test either of the
    // two.
    EXPECT_EQ(error.empty(), c.folder.has_value()) << error;
  }
}
#endif

// The folder a journal records for the made-up folder /d: itself, on Windows on the current drive.
std::string FakeFolderLine() { return "\"folder\": " + JsonString(AbsolutePath("/d")); }

TEST(JournalWriter, EveryJournalGetsAFileOfItsOwnThatOnlyTheUserReads) {
  const test::TempFolder state;
  // Neither of the two levels exists yet, so Create has to make them both.
  const std::string folder = state.Path() + "quorvane/journal";
  // Collects the plain and the undone name of four journals. A set drops duplicates, so the count
  // below is 8 only if no name of one journal equals a name of another.
  std::set<std::string> paths;
  std::vector<std::unique_ptr<TJournalWriter>> writers;
  for (int i = 0; i < 4; ++i) {
    std::string error;
    // The writers stay alive in the vector, so four journals are open at the same time, as with
    // several renames running at once.
    writers.push_back(TJournalWriter::Create(folder, error));
    ASSERT_NE(writers.back(), nullptr) << error;
    paths.insert(writers.back()->Path());
    paths.insert(UndoneJournalPath(writers.back()->Path()));
    EXPECT_TRUE(writers.back()->BeforeMove("/d/a" + std::to_string(i), "/d/b"));
    EXPECT_TRUE(writers.back()->Commit()) << writers.back()->Error();
    // The first one is undone at once: its name must not come back.
    if (i == 0) fs::rename(writers[0]->Path(), UndoneJournalPath(writers[0]->Path()));
  }
  EXPECT_EQ(paths.size(), 8u) << "journals started within one second share no file, undone or not";
#ifndef _WIN32  // on Windows the folder under %LOCALAPPDATA% gives its files the user's own access list
  // 0700 shuts out group and others from the folder itself, so they cannot even list the names of
  // the journals.
  EXPECT_EQ(Permissions(folder), 0700u);
#endif
  for (const auto& writer : writers) {
#ifndef _WIN32
    // The first journal was renamed in the loop above, but its writer still gives the name it was
    // created with, so its file has to be looked up under the undone name.
    EXPECT_EQ(Permissions(writer.get() == writers[0].get() ? UndoneJournalPath(writer->Path()) : writer->Path()),
              0600u);
#endif
    // The first writer finishes after its file was renamed. The end line must still land in that
    // file, as the text compared below shows, and no new file may appear under the old name.
    EXPECT_TRUE(writer->Finish(true)) << writer->Error();
  }
  const std::vector<TJournalFile> listed = ListJournals(folder);
  ASSERT_EQ(listed.size(), 4u);
  // The list runs opposite to the order of creation: the last writer comes first and the undone
  // first journal last. Being undone does not change a journal's place.
  EXPECT_EQ(listed.front().path, writers.back()->Path()) << "newest first";
  EXPECT_FALSE(listed.front().undone);
  EXPECT_EQ(listed.back().path, UndoneJournalPath(writers.front()->Path()));
  EXPECT_TRUE(listed.back().undone);
  EXPECT_EQ(test::ReadFile(listed.back().path),
            "{\"format\": \"quorvane-rename-journal\", \"version\": 3}\n"
            "{" +
                FakeFolderLine() +
                ", \"from\": \"a0\", \"to\": \"b\"}\n"
                "{\"end\": true, \"moves\": 1, \"parts\": 1}\n")
      << "a document that is not there has no identity";
}

// Follows one journal through its stages: BeforeMove holds the line back, Commit writes it,
// MoveFailed adds a second line, and Finish(false) deletes the file.
TEST(JournalWriter, LinesReachTheFileWithTheCommitAndAJournalWithoutMovesGoes) {
  const test::TempFolder state;
  std::string error;
  auto writer = TJournalWriter::Create(state.Path() + "j", error);
  ASSERT_NE(writer, nullptr) << error;
  ASSERT_TRUE(writer->BeforeMove("/d/a", "/d/b"));
  EXPECT_EQ(test::ReadFile(writer->Path()), "") << "nothing is written before the batch is complete";
  ASSERT_TRUE(writer->Commit());
  EXPECT_EQ(test::ReadFile(writer->Path()),
            JournalHeaderLine() + "{" + FakeFolderLine() + ", \"from\": \"a\", \"to\": \"b\"}\n");
  // The announced line is not taken back. A second line for the same two names with "moved": false
  // cancels it, and it is in the file without another Commit.
  ASSERT_TRUE(writer->MoveFailed("/d/a", "/d/b"));
  EXPECT_TRUE(test::ReadFile(writer->Path()).ends_with("\"moved\": false}\n"));
  // false says that nothing was moved in the end, so there is nothing to undo and no journal to
  // keep.
  EXPECT_TRUE(writer->Finish(false));
  EXPECT_FALSE(fs::exists(writer->Path()));
}

// Relative paths, a folder reached through a link and the document's identity: the journal keeps
// what undo needs to find the very folder and file again from anywhere.
TEST(JournalWriter, RecordsTheRealFolderAndTheIdentityOfTheDocument) {
  const test::TempFolder state, documents;
  fs::create_directory(documents.Path() + "real");
  const std::string document = documents.Write("real/a.doc", "content");
  // The skip comes before the working folder is changed, so there is nothing to put back here.
  if (!test::MakeLink(documents.Path() + "real", documents.Path() + "link")) GTEST_SKIP() << test::kNoLinksReason;
  const auto status = LookAtPath(document);
  ASSERT_TRUE(status);
  EXPECT_NE(status->identity.born, 0u) << "the file systems the tests run on keep birth times";
  // The temporary folder may itself be reached through a link, so the expected path is resolved in
  // full instead of being built from Path().
  const std::string realFolder = fs::canonical(documents.Path() + "real").string();

  const fs::path here = fs::current_path();
  // The working folder belongs to the whole process. It is changed so that the relative paths
  // below mean something, and put back before Commit: the entries can match only if BeforeMove
  // resolved the paths when it was called.
  fs::current_path(documents.Path());
  std::string error;
  auto writer = TJournalWriter::Create(state.Path() + "j", error);
  ASSERT_NE(writer, nullptr) << error;
  EXPECT_TRUE(writer->BeforeMove("link/a.doc", "link/Memo.doc"));
  // Announced in the same batch, before the document is there: it is the one the move above brings.
  EXPECT_TRUE(writer->BeforeMove("link/Memo.doc", "link/Later.doc"));
  // No a.doc lies directly in the documents folder, only in "real", so this entry has no identity
  // even though its name equals that of the first move.
  EXPECT_TRUE(writer->BeforeMove("a.doc", "b.doc"));
  fs::current_path(here);
  ASSERT_TRUE(writer->Commit());
  ASSERT_TRUE(writer->Finish(true));

  TJournalContents contents;
  ASSERT_TRUE(ReadJournal(writer->Path(), contents, error)) << error;
  EXPECT_TRUE(contents.damaged.empty());
  // The first two entries name the folder behind the link and share one identity. Memo.doc did not
  // exist when its move was announced, so its identity is carried over from a.doc, the document
  // that will bear that name by then.
  const std::vector<TJournalEntry> expected = {
      {realFolder, "a.doc", "Memo.doc", status->identity, true},
      {realFolder, "Memo.doc", "Later.doc", status->identity, true},
      {fs::canonical(documents.Path()).string(), "a.doc", "b.doc", std::nullopt, true},
  };
  EXPECT_EQ(contents.moves.Entries(), expected);
}

// A small bound on a part, as tests set it: the journal goes on in as many parts as it needs, none
// past the bound, and reads back as one, from any of its parts.
TEST(JournalWriter, AJournalPastTheBoundGoesOnInPartsThatReadBackAsOne) {
  const test::TempFolder state;
  // Small enough to force several parts. With the folder /d a line takes 63 bytes for a one-digit
  // number and 65 for two digits, so 42 moves need 10 * 63 + 32 * 65 = 2710 bytes, more than two
  // parts of 1024 can hold.
  constexpr std::size_t kPartBytes = 1024;
  std::string error;
  auto writer = TJournalWriter::Create(state.Path() + "j", error, kPartBytes);
  ASSERT_NE(writer, nullptr) << error;
  std::vector<TJournalEntry> expected;
  // Six batches of seven give the moves 0 to 41. Committing after each batch makes the journal
  // grow over several writes, so a new part can begin between batches or within one.
  for (int batch = 0; batch < 6; ++batch) {
    for (int i = 0; i < 7; ++i) {
      const std::string n = std::to_string(batch * 7 + i);
      ASSERT_TRUE(writer->BeforeMove("/d/document " + n + ".doc", "/d/Memo " + n + ".doc"));
      expected.push_back({AbsolutePath("/d"), "document " + n + ".doc", "Memo " + n + ".doc", std::nullopt, true});
    }
    ASSERT_TRUE(writer->Commit()) << writer->Error();
  }
  // Move 41 is the last one announced. Its failure removes it from what is read back, which leaves
  // the moves 0 to 40, and these are the 41 that the end line counts.
  ASSERT_TRUE(writer->MoveFailed("/d/document 41.doc", "/d/Memo 41.doc"));
  expected.pop_back();
  ASSERT_TRUE(writer->Finish(true)) << writer->Error();
  ASSERT_GE(writer->Parts(), 3u);

  const std::vector<TJournalFile> listed = ListJournals(state.Path() + "j");
  // The parts are separate files on disk but must be gathered into one listed journal, or one
  // rename would look like several.
  ASSERT_EQ(listed.size(), 1u) << "one rename, one journal";
  ASSERT_EQ(listed[0].parts.size(), writer->Parts());
  EXPECT_EQ(listed[0].path, writer->Path());
  EXPECT_TRUE(listed[0].missing.empty());
  for (const TJournalPart& part : listed[0].parts) {
    const std::string text = test::ReadFile(part.path);
    // The bound covers the whole file: the header, the moves and, in the last part, the end line
    // too.
    EXPECT_LE(text.size(), kPartBytes) << part.path;
    EXPECT_TRUE(text.starts_with(JournalHeaderLine(part.number))) << part.path;
    // The journal goes by the path of its first part; only part 1 may have that path.
    EXPECT_EQ(part.path == writer->Path(), part.number == 1);
  }
  EXPECT_TRUE(test::ReadFile(listed[0].parts.back().path).ends_with(JournalEndLine({41, writer->Parts()})));
  // Whichever part is named, the reader must find the others and put the moves in order, so all
  // the readings give the same entries and the same end.
  for (const TJournalPart& part : listed[0].parts) {
    TJournalContents contents;
    ASSERT_TRUE(ReadJournal(part.path, contents, error)) << error;
    EXPECT_EQ(contents.moves.Entries(), expected) << "read from " << part.path;
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(contents.damaged.empty()) << contents.damaged.front().why;
    EXPECT_EQ(contents.end, (TJournalEnd{41, writer->Parts()}));
  }
  // The last part is enough to learn how a journal ended; the moves need not be read for it.
  EXPECT_EQ(ReadJournalEnd({listed[0].parts.back().path}), (TJournalEnd{41, writer->Parts()}));

  // A part taken away is told, first in the middle, then at the end, which the end line counts.
  const std::string second = listed[0].parts[1].path;
  // The part goes one folder up, out of the journal's own folder, where the reader does not find
  // it. The reading still succeeds and names the path where the part should be.
  fs::rename(second, state.Path() + "elsewhere");
  TJournalContents contents;
  ASSERT_TRUE(ReadJournal(writer->Path(), contents, error)) << error;
  EXPECT_EQ(contents.missing, std::vector<std::string>{second});
  fs::rename(state.Path() + "elsewhere", second);
  const std::string last = listed[0].parts.back().path;
  const std::string lastText = test::ReadFile(last);
  fs::remove(last);
  // With the last part gone, its end line is gone too, and nothing would show that the tail is
  // missing. The line is therefore added to the part before it, where its number of parts is one
  // more than there are files. The temporary stream closes at the end of the statement, so the
  // bytes are on file before the next read.
  std::ofstream(listed[0].parts[listed[0].parts.size() - 2].path, std::ios::binary | std::ios::app)
      << JournalEndLine({41, writer->Parts()});
  // The same contents object is used again. The second part, back in its place, must no longer be
  // reported, so a reading has to replace the earlier result and not add to it.
  ASSERT_TRUE(ReadJournal(writer->Path(), contents, error)) << error;
  EXPECT_EQ(contents.missing, std::vector<std::string>{last});
}

TEST(JournalWriter, ARenameThatMovedNothingLeavesNoPartBehind) {
  const test::TempFolder state;
  std::string error;
  // With the folder /d the twenty lines take 10 * 43 + 10 * 45 = 880 bytes, so a bound of 512
  // makes a single Commit spill into a second part.
  auto writer = TJournalWriter::Create(state.Path() + "j", error, 512);
  ASSERT_NE(writer, nullptr) << error;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(writer->BeforeMove("/d/a" + std::to_string(i), "/d/b" + std::to_string(i)));
  ASSERT_TRUE(writer->Commit()) << writer->Error();
  ASSERT_GT(writer->Parts(), 1u);
  ASSERT_TRUE(writer->Finish(false));
  // All parts must go, not only the one written last. The folder itself stays, now empty.
  EXPECT_TRUE(fs::is_empty(state.Path() + "j"));
}

TEST(JournalWriter, SaysWhyItCannotStart) {
  const test::TempFolder state;
  // A regular file stands where a parent folder is needed, so making the folder fails whatever
  // rights the user has, even for root.
  state.Write("file", "in the way");
  std::string error;
  EXPECT_EQ(TJournalWriter::Create(state.Path() + "file/journal", error), nullptr);
  EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
}

TEST(ListJournals, TakesOnlyJournalNamesAndOrdersThemByWhenTheRenameStarted) {
  const test::TempFolder folder;
  // A header alone is enough to be listed; the moves do not matter here.
  const std::string some = JournalHeaderLine();
  // Two renames of one second told apart by their nanoseconds, whatever their process or when
  // they were last written; names of the first version count their second only.
  folder.Write("20261215-101500.000000002-7.jsonl", some);
  folder.Write("20261215-101500.000000010-42.jsonl", some);
  folder.Write("20261215-101500.900000000-3.undone.jsonl", some);
  folder.Write("20261215-101500-42.jsonl", some);
  folder.Write("20261215-101500-42-2.undone.jsonl", some);
  folder.Write("20261214-235959-7.undone.jsonl", some);
  // The wrong ending keeps this file out, although the rest of its name would make it one of the
  // newest.
  folder.Write("20261216-000000-9.jsonl.bak", some);
  folder.Write("20261216-000000.000000000-9.jsonl", "");  // cut off before its first line
  folder.Write("notes.jsonl", some);
  // A folder with a perfect journal name must be passed over. Its time is the latest of all, so it
  // would come first if only names were looked at.
  fs::create_directory(folder.Path() + "20261217-000000-1.jsonl");
  // The freshest write time goes to a journal that belongs in third place, so ordering by file
  // time would show at once.
  fs::last_write_time(folder.Path() + "20261215-101500.000000002-7.jsonl", fs::file_time_type::clock::now());

  std::vector<std::string> names;
  const std::vector<TJournalFile> listed = ListJournals(folder.Path());
  for (const TJournalFile& file : listed) names.push_back(fs::path(file.path).filename().string());
  // Newest first, by the time in the name. Within the same second 900000000 nanoseconds come
  // before 10 and 10 before 2. Names without nanoseconds rank as the start of that second and so
  // come after these, and among them the one with the added "-2" counts as the later.
  const std::vector<std::string> expected = {
      "20261215-101500.900000000-3.undone.jsonl",
      "20261215-101500.000000010-42.jsonl",
      "20261215-101500.000000002-7.jsonl",
      "20261215-101500-42-2.undone.jsonl",
      "20261215-101500-42.jsonl",
      "20261214-235959-7.undone.jsonl",
  };
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(listed[0].undone);
  // The nanoseconds are cut to three digits for display, 900000000 becoming .900. A name that
  // holds only the second is shown without a fraction, as the entry at index 4 has it.
  EXPECT_EQ(listed[0].time, "2026-12-15 10:15:00.900");
  EXPECT_FALSE(listed[1].undone);
  EXPECT_EQ(listed[4].time, "2026-12-15 10:15:00");
  // A folder that is not there gives an empty list and no exception, as for a user who has not
  // renamed anything yet.
  EXPECT_TRUE(ListJournals(folder.Path() + "missing").empty());

  // The mark goes before the ending. A name that has it already stays as it is, so applying the
  // function twice does no harm, and a name with another ending gets the whole suffix added.
  EXPECT_EQ(UndoneJournalPath("/j/1-2.jsonl"), "/j/1-2.undone.jsonl");
  EXPECT_EQ(UndoneJournalPath("/j/1-2.undone.jsonl"), "/j/1-2.undone.jsonl");
  EXPECT_EQ(UndoneJournalPath("/j/mine.txt"), "/j/mine.txt.undone.jsonl");
}

// Damage costs only the line it is on. Counting starts at 1 with the header and includes the empty
// line, so the numbers reported are those an editor shows. Lines may end in \r\n or in \n, even
// mixed within one file.
TEST(ReadJournal, ReadsPastDamageAndSaysWhichLinesItPassedOver) {
  const test::TempFolder folder;
  const std::string path =
      folder.Write("j.jsonl", test::Rooted("{\"format\": \"quorvane-rename-journal\", \"version\": 2}\r\n"  // 1
                                           "{\"folder\": \"/d\", \"from\": \"a\", \"to\": \"A\"}\r\n"       // 2
                                           "{\"folder\": \"/d\", \"from\": \"b\", \"to\": \"B\"}\n"         // 3
                                           "{\"folder\": \"/d\", \"from\": \"b\", \"to\": \"B\", \"moved\": false}\n"
                                           "not json\n"                                                     // 5
                                           "{\"folder\": \"/d/../etc\", \"from\": \"c\", \"to\": \"C\"}\n"  // 6
                                           "\n"                                                             // 7
                                           "{\"folder\": \"/d\", \"from\": \"x\", \"to\": \"X\", \"moved\": false}\n"
                                           "{\"folder\": \"/d\", \"from\": \"e\", \"to\": \"E\"}\r\n"  // 9
                                           "{\"folder\": \"/d\", \"from\": \"f\", \"to\": \"F"));      // 10, cut off
  TJournalContents contents;
  std::string error;
  ASSERT_TRUE(ReadJournal(path, contents, error)) << error;
  EXPECT_EQ(contents.version, 2);
  const std::vector<TJournalEntry> moves = {{"/d", "a", "A", {}, true}, {"/d", "e", "E", {}, true}};
  EXPECT_EQ(contents.moves.Entries(), test::Rooted(moves));
  std::vector<std::pair<std::size_t, std::string>> damaged;
  for (const TDamagedLine& line : contents.damaged) damaged.emplace_back(line.line, line.why);
  const std::vector<std::pair<std::size_t, std::string>> expected = {
      {5, "not a well-formed JSON object"}, {6, "\"folder\" holds a . or .. component"},
      {7, "not a well-formed JSON object"}, {8, "a failed move that no line before announces"},
      {10, "the line is cut off"},
  };
  EXPECT_EQ(damaged, expected);
}

TEST(ReadJournal, ReadsAJournalOfTheFirstVersion) {
  const test::TempFolder folder;
  // The first version has no header line and writes whole paths. The reader has to tell it from
  // its first line and split the paths into folder and names.
  const std::string path = folder.Write("old.jsonl", test::Rooted("{\"from\": \"/d/a\", \"to\": \"/d/A\"}\r\n"
                                                                  "{\"from\": \"/d/b\", \"to\": \"/d/B\"}\n"));
  TJournalContents contents;
  std::string error;
  ASSERT_TRUE(ReadJournal(path, contents, error)) << error;
  EXPECT_EQ(contents.version, 1);
  const std::vector<TJournalEntry> moves = {{"/d", "a", "A", {}, true}, {"/d", "b", "B", {}, true}};
  EXPECT_EQ(contents.moves.Entries(), test::Rooted(moves));
  EXPECT_TRUE(contents.damaged.empty());
}

// Only our own journal, in a file only the user can change, is read: anything else could make undo
// move files it never moved.
TEST(ReadJournal, RefusesWhatIsNotOneOfOurJournalsAndSaysWhy) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX modes, owners, /dev and /proc; Windows' owner and access-list check has no test "
                  "under wine, which reports owners and access lists of its own";
#else
  const test::TempFolder folder;
  const std::string header = JournalHeaderLine();
  const std::string writable = folder.Write("writable.jsonl", header);
  // Added after the file is written, because the umask could take the bit away when the file is
  // created but has no effect on a later change of mode.
  fs::permissions(writable, fs::perms::group_write, fs::perm_options::add);
  const std::string othersWrite = folder.Write("others.jsonl", header);
  fs::permissions(othersWrite, fs::perms::others_write, fs::perm_options::add);
  // The target is a sound journal, so the link itself is the only ground for refusal.
  fs::create_symlink(folder.Write("target.jsonl", header), folder.Path() + "link.jsonl");
  const std::string newer = folder.Write("newer.jsonl", "{\"format\": \"quorvane-rename-journal\", \"version\": 4}\n");
  // A journal one byte past the bound, sparse so that it costs no disk.
  const std::string huge = folder.Write("huge.jsonl", header);
  // Growing the file leaves a hole of zero bytes behind a valid header, so only the size can be
  // the reason for refusal.
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(kMaxJournalBytes + 1)), 0);
  // Where a file has a valid header, just one property is wrong, which ties the message to that
  // property. The header without a line feed counts as cut off. The last file, under /proc,
  // reports a size of zero and still yields bytes, so the reported size cannot be relied on.
  const std::pair<std::string, std::string> cases[] = {
      {folder.Path() + "missing.jsonl", "No such file or directory"},
      {folder.Path(), "not a regular file"},
      {"/dev/null", "not a regular file"},
      {folder.Path() + "link.jsonl", "a link, not a journal"},
      {writable, "others may write it"},
      {othersWrite, "others may write it"},
      {folder.Write("empty.jsonl", ""), "not a rename journal"},
      {folder.Write("report.docx", std::string("PK\x03\x04\x14\0\0\0", 8) + std::string(100000, 'x')),
       "not a rename journal"},
      {folder.Write("notes.txt", "a line\n{\"from\": \"/d/a\", \"to\": \"/d/b\"}\n"), "not a rename journal"},
      {folder.Write("header-only.jsonl", "{\"format\": \"quorvane-rename-journal\", \"version\": 2}"),
       "not a rename journal"},
      {newer, "a journal of a newer version (4)"},
      {huge, "too large for a journal"},
      {"/proc/self/pagemap", "not a rename journal"},
  };
  for (const auto& [path, why] : cases) {
    TJournalContents contents;
    std::string error;
    EXPECT_FALSE(ReadJournal(path, contents, error)) << path;
    EXPECT_EQ(error, path + ": " + why) << path;
  }
  // Someone else's file, however well formed.
  if (geteuid() == 0) {
    const std::string theirs = folder.Write("theirs.jsonl", header);
    // Only root can give a file away, hence the condition. A group of -1 leaves the group
    // unchanged, so the owner is all that differs from a good journal.
    ASSERT_EQ(chown(theirs.c_str(), 4321, static_cast<gid_t>(-1)), 0);
    TJournalContents contents;
    std::string error;
    EXPECT_FALSE(ReadJournal(theirs, contents, error));
    EXPECT_EQ(error, theirs + ": not the user's own file");
  }
  TJournalContents contents;
  std::string error;
  // The counterpart to the refusals: a complete header line with no moves after it is a valid,
  // empty journal.
  EXPECT_TRUE(ReadJournal(folder.Write("no-moves.jsonl", header), contents, error)) << error;
  EXPECT_TRUE(contents.moves.Empty());
  EXPECT_TRUE(contents.damaged.empty());
#endif
}

}  // namespace
}  // namespace quorvane
