// Renaming with a journal and undoing it, on real folders: after a whole rename, after a crash
// midway, with names taken meanwhile, with a damaged journal and twice.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "journal/journal_folder.h"
#include "journal/journal_limits.h"
#include "journal/journal_line.h"
#include "journal/journal_lock.h"
#include "journal/journal_writer.h"
#include "journal/move_failure.h"
#include "journal/undo.h"
#include "journal/undo_state.h"
#include "naming/rename_commands.h"
#include "platform/file_identity.h"
#include "platform/file_paths.h"
#include "platform/json_text.h"
#include "tests/support/links.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

using Folder = std::map<std::string, std::string>;  // file name -> content

// Comparing two of these maps compares names and bytes at once, so a swapped pair of documents
// shows as well as a missing one.
Folder Contents(const test::TempFolder& folder) {
  Folder contents;
  for (const auto& item : fs::directory_iterator(folder.Path()))
    contents[item.path().filename().string()] = test::ReadFile(item.path().string());
  return contents;
}

// `count` documents doc<i>.doc of distinct content, renamed to Memo_<i>.doc.
TRenameRowVector WriteDocuments(const test::TempFolder& folder, int count) {
  TRenameRowVector rows;
  for (int i = 0; i < count; ++i) {
    // Document i ends in i bytes of 0xff, so documents differ in length too, and all but the first
    // hold bytes that are not valid UTF-8.
    const std::string n = std::to_string(i);
    folder.Write("doc" + n + ".doc", "content of document " + n + std::string(static_cast<std::size_t>(i), '\xff'));
    rows.Append(folder.Path(), "doc" + n + ".doc", "Memo_" + n + ".doc");
  }
  return rows;
}

class RenameUndoTest : public ::testing::Test {
 protected:
  std::string JournalFolder() const { return state.Path() + "journal"; }

  // Renames with a new journal (of parts of at most `partBytes`) and returns the journal's path.
  std::string RenameWithJournal(TRenameRows& rows, TRenameReport* report = nullptr,
                                std::size_t partBytes = kMaxJournalBytes) {
    std::string error;
    auto journal = TJournalWriter::Create(JournalFolder(), error, partBytes);
    EXPECT_NE(journal, nullptr) << error;
    const TRenameReport done = RenameAll(rows, {}, journal.get());
    if (report) *report = done;
    return journal->Path();
  }

  test::TempFolder state;
  test::TempFolder documents;
};

TEST_F(RenameUndoTest, UndoGivesBackEveryNameAndEveryByte) {
  // Names one row frees are taken by later rows, a document moves twice, one move fails, and names
  // that are no UTF-8 travel too: only going back last first gives every name back.
  // (Windows keeps names in UTF-16: there the Latin-1 name is its UTF-8 twin.)
  const std::string e = IsPathSeparator('\\') ? "\xc3\xa9" : "\xe9";
  TRenameRowVector rows = WriteDocuments(documents, 4);
  documents.Write("b" + e + ".doc", "latin-1 name");
  documents.Write("Memo_3.doc", "someone else's");
  rows.Rows[2].NewFilename = "Memo_" + e + ".doc";
  rows.Append(documents.Path(), "b" + e + ".doc", "doc0.doc");
  rows.Append(documents.Path(), "Memo_0.doc", "later.doc");
  const Folder before = Contents(documents);

  TRenameReport report;
  const std::string journal = RenameWithJournal(rows, &report);
  EXPECT_EQ(report.renamed, 5u);
  EXPECT_EQ(report.failed, 1u) << "Memo_3.doc is taken";
  ASSERT_NE(Contents(documents), before);

  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.unreadable, "");
  EXPECT_EQ(undo.restored, report.renamed);
  EXPECT_TRUE(undo.failures.empty()) << undo.failures.front().from << ": " << undo.failures.front().reason;
  EXPECT_TRUE(undo.damaged.empty());
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(Contents(documents), before);
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_TRUE(fs::exists(UndoneJournalPath(journal)));
}

// Kills the process when the rename is about to handle row `moved` (or after the last): the moves
// before it are made and the lines of its batch are on the disk.
TEST_F(RenameUndoTest, AKillAfterSomeMovesIsUndoneExactly) {
#ifdef _WIN32
  GTEST_SKIP() << "needs fork, which Windows lacks, to kill a rename midway in a copy of the test";
#else
  constexpr int kDocuments = 6;
  for (const int moved : {0, 1, 3, kDocuments - 1, kDocuments}) {
    test::TempFolder folder;
    TRenameRowVector rows = WriteDocuments(folder, kDocuments);
    const Folder before = Contents(folder);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      auto journal = TJournalWriter::Create(JournalFolder(), error);
      if (!journal) _exit(3);
      const auto killAt = [moved](std::size_t row, std::size_t) {
        if (row == static_cast<std::size_t>(moved)) raise(SIGKILL);
      };
      RenameAll(rows, {}, journal.get(), killAt);
      raise(SIGKILL);  // before the journal is finished
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

    int movedOnDisk = 0;
    for (int i = 0; i < kDocuments; ++i)
      movedOnDisk += fs::exists(folder.Path() + "Memo_" + std::to_string(i) + ".doc");
    EXPECT_EQ(movedOnDisk, moved);
    const std::vector<TJournalFile> journals = ListJournals(JournalFolder());
    ASSERT_FALSE(journals.empty());
    ASSERT_FALSE(journals.front().undone);

    const TUndoReport undo = UndoJournal(journals.front().path);
    EXPECT_EQ(undo.restored, static_cast<std::size_t>(moved));
    EXPECT_EQ(undo.back, static_cast<std::size_t>(kDocuments)) << "the moves never made count as back";
    EXPECT_TRUE(undo.failures.empty()) << moved;
    EXPECT_TRUE(undo.damaged.empty()) << undo.damaged.front().why;
    EXPECT_TRUE(undo.markedUndone);
    EXPECT_EQ(Contents(folder), before) << moved << " of " << kDocuments << " moved";
  }
#endif
}

// What may happen between a rename and its undo, and how undo must end: each document back, or a
// clear refusal with nothing moved and the journal kept for a later undo.
struct UndoCase {
  const char* what;
  // Changes the folder (and the journal) after the rename of doc<i>.doc to Memo_<i>.doc.
  std::function<void(const test::TempFolder& documents, const std::string& journal)> meddle;
  std::size_t restored;
  std::vector<std::string> reasons;  // of the documents not restored, last move first
  bool marked;
  // The folder after undo, from the folder before the rename.
  std::function<Folder(Folder before)> after;
};

// Rewrites the journal's lines through `edit`.
void EditJournal(const std::string& journal, const std::function<std::string(std::string)>& edit) {
  const std::string text = edit(test::ReadFile(journal));
  std::ofstream(journal, std::ios::binary | std::ios::trunc) << text;
}

// The journal's text with the folder of its moves replaced.
std::string WithFolder(std::string text, const std::string& from, const std::string& to) {
  const std::string quotedFrom = "\"folder\": " + JsonString(from), quotedTo = "\"folder\": " + JsonString(to);
  for (std::size_t at = text.find(quotedFrom); at != std::string::npos; at = text.find(quotedFrom, at))
    text.replace(at, quotedFrom.size(), quotedTo);
  return text;
}

std::string Folderless(const test::TempFolder& folder) { return fs::canonical(folder.Path()).string(); }

TEST_F(RenameUndoTest, EveryCaseEndsWithTheNamesBackOrAClearRefusal) {
  const auto same = [](Folder before) { return before; };
  const UndoCase cases[] = {
      {"nothing happened", [](auto&, auto&) {}, 3, {}, true, same},
      {"another file under a new name: not the document",
       [](const test::TempFolder& documents, auto&) {
         fs::remove(documents.Path() + "Memo_1.doc");
         documents.Write("Memo_1.doc", "another file");
       },
       2,
       {kNotTheDocumentReason},
       false,
       [](Folder before) {
         before.erase("doc1.doc");
         before["Memo_1.doc"] = "another file";
         return before;
       }},
      {"an old name taken meanwhile",
       [](const test::TempFolder& documents, auto&) { documents.Write("doc1.doc", "new file under the old name"); },
       2,
       {kNameTakenReason},
       false,
       [](Folder before) {
         before["doc1.doc"] = "new file under the old name";
         before["Memo_1.doc"] = "content of document 1\xff";
         return before;
       }},
      {"a document gone",
       [](const test::TempFolder& documents, auto&) { fs::remove(documents.Path() + "Memo_2.doc"); },
       2,
       {kDocumentGoneReason},
       false,
       [](Folder before) {
         before.erase("doc2.doc");
         return before;
       }},
      {"a document moved back by hand",
       [](const test::TempFolder& documents, auto&) {
         fs::rename(documents.Path() + "Memo_0.doc", documents.Path() + "doc0.doc");
       },
       2,
       {},
       true,
       same},
      {"a kill between the link and the unlink of a move: both names, the old one stays",
       [](const test::TempFolder& documents, auto&) {
         fs::create_hard_link(documents.Path() + "Memo_1.doc", documents.Path() + "doc1.doc");
       },
       3,
       {},
       true,
       same},
      {"a journal saved with CR LF",
       [](auto&, const std::string& journal) {
         EditJournal(journal, [](std::string text) {
           for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
             text.insert(at, "\r");
           return text;
         });
       },
       3,
       {},
       true,
       same},
      {"the folder is gone (a drive unmounted)",
       [](const test::TempFolder& documents, const std::string& journal) {
         EditJournal(journal, [&](std::string text) {
           return WithFolder(text, Folderless(documents), Folderless(documents) + kPathSeparator + "unmounted");
         });
       },
       0,
       {"the folder is no longer there", "the folder is no longer there", "the folder is no longer there"},
       false,
       [](Folder) {
         return Folder{{"Memo_0.doc", "content of document 0"},
                       {"Memo_1.doc", "content of document 1\xff"},
                       {"Memo_2.doc", "content of document 2\xff\xff"}};
       }},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    TRenameRowVector rows = WriteDocuments(folder, 3);
    const Folder before = Contents(folder);
    const std::string journal = RenameWithJournal(rows);
    c.meddle(folder, journal);

    const TUndoReport undo = UndoJournal(journal);
    EXPECT_EQ(undo.unreadable, "");
    EXPECT_EQ(undo.restored, c.restored);
    std::vector<std::string> reasons;
    for (const TUndoFailure& failure : undo.failures) {
      // A folder's reason names the folder; the table keeps the words around it.
      const std::string folderName = Folderless(folder) + kPathSeparator + "unmounted ";
      std::string reason = failure.reason;
      if (const auto at = reason.find(folderName); at != std::string::npos) reason.erase(at, folderName.size());
      reasons.push_back(reason);
    }
    EXPECT_EQ(reasons, c.reasons);
    EXPECT_EQ(undo.markedUndone, c.marked);
    EXPECT_EQ(fs::exists(UndoneJournalPath(journal)), c.marked);
    EXPECT_EQ(undo.back + (c.marked ? 0 : c.reasons.size()), 3u);
    EXPECT_EQ(Contents(folder), c.after(before));
  }
}

// A journal kept after a partial undo is finished by the next undo once the cause is gone.
TEST_F(RenameUndoTest, APartialUndoStaysAndIsFinishedLater) {
  TRenameRowVector rows = WriteDocuments(documents, 3);
  const Folder before = Contents(documents);
  const std::string journal = RenameWithJournal(rows);
  documents.Write("doc1.doc", "in the way");

  const TUndoReport first = UndoJournal(journal);
  EXPECT_EQ(first.restored, 2u);
  EXPECT_FALSE(first.markedUndone);
  // The listing tells how far it came from what that undo kept, though the cause is gone now.
  fs::remove(documents.Path() + "doc1.doc");
  const TJournalStatus status = JournalStatus(ListJournals(JournalFolder()).front());
  EXPECT_EQ(status.progress, TUndoProgress::PartlyUndone);
  EXPECT_EQ(status.back, 2u);
  EXPECT_EQ(status.entries, 3u);
  EXPECT_TRUE(fs::exists(UndoStatePath(journal)));

  const TUndoReport second = UndoJournal(journal);
  EXPECT_EQ(second.restored, 1u);
  EXPECT_EQ(second.back, 3u);
  EXPECT_TRUE(second.failures.empty());
  EXPECT_TRUE(second.markedUndone);
  EXPECT_EQ(Contents(documents), before);
  EXPECT_FALSE(fs::exists(UndoStatePath(journal)));
  EXPECT_EQ(JournalStatus(ListJournals(JournalFolder()).front()).progress, TUndoProgress::Undone);
}

// A document renamed twice in one rename, undone in two steps: the second undo knows that the later
// move is back already, from the document's identity under the older name.
TEST_F(RenameUndoTest, ADocumentMovedTwiceIsToldBackAfterAPartialUndo) {
  TRenameRowVector rows = WriteDocuments(documents, 2);
  rows.Append(documents.Path(), "Memo_0.doc", "later.doc");
  const Folder before = Contents(documents);
  const std::string journal = RenameWithJournal(rows);
  documents.Write("doc0.doc", "in the way");
  const TUndoReport first = UndoJournal(journal);
  EXPECT_EQ(first.restored, 2u) << "later.doc went back to Memo_0.doc, doc1 back";
  ASSERT_EQ(first.failures.size(), 1u);
  EXPECT_EQ(first.failures[0].reason, kNameTakenReason);

  fs::remove(documents.Path() + "doc0.doc");
  const TUndoReport second = UndoJournal(journal);
  EXPECT_EQ(second.restored, 1u);
  EXPECT_TRUE(second.failures.empty()) << second.failures.front().reason;
  EXPECT_TRUE(second.markedUndone);
  EXPECT_EQ(Contents(documents), before);
}

// Hand-made lines that name another folder: through "..", through a link, or a folder whose path
// now passes through a link. Undo works only inside the real folder the journal recorded.
TEST_F(RenameUndoTest, AHandMadeLineReachesNoOtherFolder) {
  const test::TempFolder victim;
  victim.Write("passwd", "precious");
  fs::create_directory(documents.Path() + "sub");
  if (!test::MakeLink(victim.Path(), documents.Path() + "link")) GTEST_SKIP() << test::kNoLinksReason;
  const std::string docs = Folderless(documents);
  const std::string header = JournalHeaderLine();
  const auto status = LookAtPath(victim.Path() + "passwd");
  ASSERT_TRUE(status);
  const std::string identity = ", \"device\": " + std::to_string(status->identity.device) +
                               ", \"inode\": " + std::to_string(status->identity.inode) + "}\n";
  const std::string relative = fs::relative(victim.Path(), documents.Path() + "sub").string();
  const std::pair<std::string, std::string> lines[] = {
      {"{\"folder\": \"" + docs + "/sub/" + relative + "\", \"from\": \"x\", \"to\": \"passwd\"" + identity, "line"},
      {"{\"folder\": \"" + docs + "/link\", \"from\": \"x\", \"to\": \"passwd\"" + identity, "the folder's real path"},
      {"{\"from\": \"" + docs + "/link/x\", \"to\": \"" + docs + "/link/passwd\"}\n", "the folder's real path"},
      {"{\"from\": \"" + docs + "/sub/../link/x\", \"to\": \"" + docs + "/sub/../link/passwd\"}\n", "journal"},
  };
  for (const auto& [line, refusal] : lines) {
    SCOPED_TRACE(line);
    const bool firstVersion = line.starts_with("{\"from\"");
    const std::string journal = state.Write("hand-made.jsonl", (firstVersion ? "" : header) + line);
    const TUndoReport undo = UndoJournal(journal);
    EXPECT_EQ(undo.restored, 0u);
    if (refusal == "journal") {
      // Of the first version, its first line decides: the file is no journal at all.
      EXPECT_EQ(undo.unreadable, journal + ": not a rename journal");
    } else if (refusal == "line") {
      ASSERT_EQ(undo.damaged.size(), 1u);
      EXPECT_EQ(undo.damaged[0].why, "\"folder\" holds a . or .. component");
    } else {
      ASSERT_EQ(undo.failures.size(), 1u);
      EXPECT_TRUE(undo.failures[0].reason.starts_with(refusal)) << undo.failures[0].reason;
      EXPECT_FALSE(undo.markedUndone);
    }
    EXPECT_EQ(test::ReadFile(victim.Path() + "passwd"), "precious");
    EXPECT_FALSE(fs::exists(victim.Path() + "x"));
    fs::remove(state.Path() + "hand-made.jsonl");
    fs::remove(state.Path() + "hand-made.undone.jsonl");
  }
}

// A folder reached through a link when renaming: the link now leads elsewhere, where a file has the
// new name. Undo goes to the real folder the documents are in.
TEST_F(RenameUndoTest, ARePointedFolderLinkSendsUndoNowhereElse) {
  fs::create_directory(documents.Path() + "real");
  fs::create_directory(documents.Path() + "elsewhere");
  if (!test::MakeLink(documents.Path() + "real", documents.Path() + "link")) GTEST_SKIP() << test::kNoLinksReason;
  const test::TempFolder unused;
  TRenameRowVector rows;
  documents.Write("real/a.doc", "the document");
  rows.Append(documents.Path() + "link/", "a.doc", "Memo.doc");
  const std::string journal = RenameWithJournal(rows);
  fs::remove(documents.Path() + "link");
  test::MakeLink(documents.Path() + "elsewhere", documents.Path() + "link");
  documents.Write("elsewhere/Memo.doc", "someone else's");

  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.restored, 1u);
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(test::ReadFile(documents.Path() + "real/a.doc"), "the document");
  EXPECT_EQ(test::ReadFile(documents.Path() + "elsewhere/Memo.doc"), "someone else's");
  EXPECT_FALSE(fs::exists(documents.Path() + "elsewhere/a.doc"));
}

TEST_F(RenameUndoTest, AFileThatIsNoJournalIsRefusedAndKeepsItsName) {
  const std::string report = documents.Write("report.docx", std::string("PK\x03\x04", 4) + "not a journal");
  const TUndoReport undo = UndoJournal(report);
  EXPECT_EQ(undo.unreadable, report + ": not a rename journal");
  EXPECT_FALSE(undo.markedUndone);
  EXPECT_TRUE(fs::exists(report));
  EXPECT_FALSE(fs::exists(UndoneJournalPath(report)));
}

// A journal of the first version (no first line, no identities) is still undone by its names.
TEST_F(RenameUndoTest, AJournalOfTheFirstVersionIsStillUndone) {
  TRenameRowVector rows = WriteDocuments(documents, 2);
  const Folder before = Contents(documents);
  std::string text;
  for (const TRenameRow& row : rows.Rows) {
    fs::rename(row.Path + row.OriginalFilename, row.Path + row.NewFilename);
    text += "{\"from\": " + JsonString(row.Path + row.OriginalFilename) +
            ", \"to\": " + JsonString(row.Path + row.NewFilename) + "}\n";
  }
  const std::string journal = state.Write("20261215-101500-42.jsonl", text);
  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.restored, 2u);
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(Contents(documents), before);
}

TEST_F(RenameUndoTest, ADamagedJournalIsUndoneUpToTheDamageAndTheDamageReported) {
  TRenameRowVector rows = WriteDocuments(documents, 3);
  const std::string journal = RenameWithJournal(rows);
  // A cut-off line, as a crash in the middle of a write leaves it, and a line that is not ours.
  std::string text = test::ReadFile(journal);
  text.insert(text.find('\n') + 1, "{\"from\": \"etc/passwd\", \"to\": \"/tmp/x\"}\n");
  text += "{\"folder\": \"" + Folderless(documents) + "\", \"from\": \"doc9.doc\", \"to";
  std::ofstream(journal, std::ios::binary | std::ios::trunc) << text;

  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.restored, 3u);
  ASSERT_EQ(undo.damaged.size(), 2u);
  EXPECT_EQ(undo.damaged[0].line, 2u);
  EXPECT_EQ(undo.damaged[0].why, "no \"folder\" member");
  EXPECT_EQ(undo.damaged[1].line, 7u) << "after the end line";
  EXPECT_EQ(undo.damaged[1].why, "the line is cut off");
  EXPECT_TRUE(undo.markedUndone) << "damaged lines hold no move that could ever be taken back";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(documents.Path() + "doc" + std::to_string(i) + ".doc"));
}

TEST_F(RenameUndoTest, UndoingTwiceFindsNothingTheSecondTime) {
  TRenameRowVector rows = WriteDocuments(documents, 2);
  const std::string journal = RenameWithJournal(rows);
  ASSERT_TRUE(UndoJournal(journal).markedUndone);
  const Folder restored = Contents(documents);

  const TUndoReport second = UndoJournal(journal);
  EXPECT_NE(second.unreadable, "") << "the journal bears the undone mark now";
  const TUndoReport marked = UndoJournal(UndoneJournalPath(journal));
  EXPECT_EQ(marked.restored, 0u);
  EXPECT_TRUE(marked.failures.empty());
  EXPECT_TRUE(marked.markedUndone);
  EXPECT_TRUE(fs::exists(UndoneJournalPath(journal)));
  EXPECT_EQ(Contents(documents), restored);
  for (const TJournalFile& file : ListJournals(JournalFolder())) EXPECT_TRUE(file.undone) << file.path;
}

// A rename whose journal is written in many parts, as one of millions of documents is: undo takes
// them back as one, from any part, and marks every part undone.
TEST_F(RenameUndoTest, ARenameInManyPartsIsUndoneAsOne) {
  TRenameRowVector rows = WriteDocuments(documents, 300);
  rows.Append(documents.Path(), "Memo_0.doc", "later.doc");  // a document moved twice, across parts
  const Folder before = Contents(documents);
  TRenameReport report;
  const std::string journal = RenameWithJournal(rows, &report, 2048);
  ASSERT_EQ(report.renamed, 301u);
  const std::vector<TJournalFile> journals = ListJournals(JournalFolder());
  ASSERT_EQ(journals.size(), 1u);
  ASSERT_GT(journals[0].parts.size(), 10u);
  const TJournalStatus status = JournalStatus(journals[0]);
  EXPECT_EQ(status.entries, 301u);
  EXPECT_EQ(status.progress, TUndoProgress::NotUndone);

  const TUndoReport undo = UndoJournal(journals[0].parts[3].path);
  EXPECT_EQ(undo.restored, 301u);
  EXPECT_TRUE(undo.failures.empty());
  EXPECT_TRUE(undo.damaged.empty());
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(Contents(documents), before);
  const std::vector<TJournalFile> after = ListJournals(JournalFolder());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after[0].undone);
  for (const TJournalPart& part : after[0].parts) EXPECT_TRUE(IsUndoneJournalPath(part.path)) << part.path;
  EXPECT_EQ(JournalStatus(after[0]).entries, 301u);
}

// A part of a journal gone: the moves of the others are taken back, and the journal is never taken
// as undone, since the moves of the missing part cannot be.
TEST_F(RenameUndoTest, AJournalWithAPartMissingIsUndoneAsFarAsItCanButNotMarked) {
  TRenameRowVector rows = WriteDocuments(documents, 100);
  const std::string journal = RenameWithJournal(rows, nullptr, 2048);
  const TJournalFile file = ListJournals(JournalFolder()).front();
  ASSERT_GT(file.parts.size(), 2u);
  fs::remove(file.parts[1].path);
  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.missing, std::vector<std::string>{file.parts[1].path});
  EXPECT_GT(undo.restored, 0u);
  EXPECT_FALSE(undo.markedUndone);
  EXPECT_TRUE(fs::exists(journal));
}

// Two undos of one journal at once: the second finds it locked and does nothing, whichever process
// holds the lock; once the lock is let go, the journal is undone.
TEST_F(RenameUndoTest, ASecondUndoOfAJournalBeingUndoneDoesNothing) {
  TRenameRowVector rows = WriteDocuments(documents, 3);
  const Folder before = Contents(documents);
  const std::string journal = RenameWithJournal(rows);
  const Folder renamed = Contents(documents);
  {
    const TJournalLock first(journal);
    ASSERT_TRUE(first.Locked()) << first.Problem();
    EXPECT_TRUE(BeingUndone(journal));
    EXPECT_EQ(JournalStatus(ListJournals(JournalFolder()).front()).progress, TUndoProgress::BeingUndone);
    const TUndoReport second = UndoJournal(journal);
    EXPECT_EQ(second.unreadable, journal + ": " + kBeingUndoneReason);
    EXPECT_EQ(second.restored, 0u);
    EXPECT_FALSE(second.markedUndone);
    EXPECT_EQ(Contents(documents), renamed);

#ifndef _WIN32
    // The same from another process, which the lock keeps out as well.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(UndoJournal(journal).unreadable == journal + ": " + kBeingUndoneReason ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
  }
  EXPECT_FALSE(BeingUndone(journal));
  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.restored, 3u);
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(Contents(documents), before);
}

// A journal of which no line can be read tells nothing about what it moved: it is not taken as
// undone, so the next undo does not go on to an older rename in its place. A journal whose only
// line was cut off by a crash before its batch was on the disk moved nothing and is.
TEST_F(RenameUndoTest, AJournalOfOnlyDamagedLinesIsNotMarkedUndone) {
  const std::string header = JournalHeaderLine();
  const std::string damaged = state.Write("20261215-101500-1.jsonl", header + "not json\n{\"folder\": \"/d\"}\n");
  const TUndoReport undo = UndoJournal(damaged);
  EXPECT_EQ(undo.damaged.size(), 2u);
  EXPECT_TRUE(undo.nothingReadable);
  EXPECT_FALSE(undo.markedUndone);
  EXPECT_TRUE(fs::exists(damaged));

  const std::string cutOff = state.Write("20261215-101501-1.jsonl", header + "{\"folder\": \"/d\", \"from\": \"a");
  const TUndoReport crashed = UndoJournal(cutOff);
  EXPECT_EQ(crashed.damaged.size(), 1u);
  EXPECT_FALSE(crashed.nothingReadable);
  EXPECT_TRUE(crashed.markedUndone);
}

TEST_F(RenameUndoTest, ARenameThatMovedNothingLeavesNoJournal) {
  TRenameRowVector rows = WriteDocuments(documents, 2);
  documents.Write("Memo_0.doc", "taken");
  // One row fails because its new name is taken, the other because its new name holds a separator.
  rows.Rows[1].NewFilename = "sub/x.doc";
  TRenameReport report;
  RenameWithJournal(rows, &report);
  EXPECT_EQ(report.renamed, 0u);
  EXPECT_EQ(report.failed, 2u);
  // An undone journal would be listed as well, so an empty list means that no journal file remains
  // at all.
  EXPECT_TRUE(ListJournals(JournalFolder()).empty());
}

}  // namespace
}  // namespace quorvane
