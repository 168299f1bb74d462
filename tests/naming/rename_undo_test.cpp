// Renaming with a journal and undoing it, on real folders: after a whole rename, after a crash
// midway, with names taken meanwhile, with a damaged journal and twice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "journal/journal_folder.h"
#include "journal/journal_writer.h"
#include "journal/undo.h"
#include "naming/rename_commands.h"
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

// Keeps the journal and the documents in separate temporary folders, so that the journal never
// turns up in Contents(documents).
class RenameUndoTest : public ::testing::Test {
 protected:
  std::string JournalFolder() const { return state.Path() + "journal"; }

  // Renames with a new journal and returns the journal's path.
  std::string RenameWithJournal(const TRenameRows& rows, TRenameReport* report = nullptr) {
    std::string error;
    auto journal = TJournalWriter::Create(JournalFolder(), error);
    EXPECT_NE(journal, nullptr) << error;
    const TRenameReport done = RenameAll(
        rows, [](const TRenameFailure&) {}, journal.get());
    if (report) *report = done;
    // Returned even when nothing was moved, in which case no file is left at this path.
    return journal->Path();
  }

  test::TempFolder state;
  test::TempFolder documents;
};

TEST_F(RenameUndoTest, UndoGivesBackEveryNameAndEveryByte) {
  // Names one row frees are taken by later rows, a document moves twice, one move fails, and names
  // that are no UTF-8 travel too: only going back last first gives every name back.
  TRenameRowVector rows = WriteDocuments(documents, 4);
  // This document later takes the name doc0.doc, which the first row frees, and the first document
  // moves on from Memo_0.doc to later.doc.
  documents.Write("b\xe9.doc", "latin-1 name");
  documents.Write("Memo_3.doc", "someone else's");
  rows.Rows[2].NewFilename = "Memo_\xe9.doc";
  rows.Append(documents.Path(), "b\xe9.doc", "doc0.doc");
  rows.Append(documents.Path(), "Memo_0.doc", "later.doc");
  const Folder before = Contents(documents);

  TRenameReport report;
  const std::string journal = RenameWithJournal(rows, &report);
  EXPECT_EQ(report.renamed, 5u);
  EXPECT_EQ(report.failed, 1u) << "Memo_3.doc is taken";
  // Without a real change here, the comparison after the undo would prove nothing.
  ASSERT_NE(Contents(documents), before);

  // The last move goes back first: later.doc to Memo_0.doc, then doc0.doc to its old name, and
  // only at the end Memo_0.doc to doc0.doc. Taken from the front, the first step would find no
  // Memo_0.doc.
  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.unreadable, "");
  EXPECT_EQ(undo.restored, report.renamed);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(undo.failures.empty()) << undo.failures.front().from << ": " << undo.failures.front().reason;
  EXPECT_TRUE(undo.damaged.empty());
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(Contents(documents), before);
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_TRUE(fs::exists(UndoneJournalPath(journal)));
}

// Writes each record as the journal does, then kills the process right after record `stopAfter`:
// the move it announces is never made and the file is never synced.
class TCrashingJournal : public TMoveJournal {
 public:
  TCrashingJournal(TMoveJournal& journal, int stopAfter) : journal_(journal), left_(stopAfter) {}
  bool BeforeMove(const std::string& from, const std::string& to) override {
    const bool written = journal_.BeforeMove(from, to);
    // SIGKILL cannot be caught and runs no destructors or flushes, so only what BeforeMove has
    // already handed to the system survives. The count includes the fatal record: with 1, the
    // process dies before any move.
    if (--left_ == 0) raise(SIGKILL);
    return written;
  }
  bool MoveFailed(const std::string& from, const std::string& to) override { return journal_.MoveFailed(from, to); }
  bool Finish(bool anyMoved) override {
    // Reached when stopAfter exceeds the number of records, which stands for a crash after the
    // last move but before the journal is finished.
    raise(SIGKILL);
    return journal_.Finish(anyMoved);
  }
  std::string Error() const override { return journal_.Error(); }

 private:
  TMoveJournal& journal_;
  int left_;
};

TEST_F(RenameUndoTest, ACrashAfterSomeMovesIsUndoneExactly) {
  constexpr int kDocuments = 6;
  // Covers a crash before the first move, in the middle, before the last move, and after all of
  // them. For 3, the fourth record is written and its move never made; for 6, no seventh record
  // comes and Finish ends the process.
  for (const int moved : {0, 1, 3, kDocuments - 1, kDocuments}) {
    test::TempFolder folder;
    const TRenameRowVector rows = WriteDocuments(folder, kDocuments);
    const Folder before = Contents(folder);
    // The rename runs in a child process, so that the kill spares the test itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      auto journal = TJournalWriter::Create(JournalFolder(), error);
      // The child leaves through _exit, as returning would run the rest of the test and its
      // cleanup a second time. Status 3 means there was no journal, 4 that the kill never came.
      if (!journal) _exit(3);
      TCrashingJournal crashing(*journal, moved + 1);
      RenameAll(
          rows, [](const TRenameFailure&) {}, &crashing);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

    int movedOnDisk = 0;
    for (int i = 0; i < kDocuments; ++i)
      movedOnDisk += fs::exists(folder.Path() + "Memo_" + std::to_string(i) + ".doc");
    // Makes sure the crash fell where it was meant to before the undo is judged.
    EXPECT_EQ(movedOnDisk, moved);
    const std::vector<TJournalFile> journals = ListJournals(JournalFolder());
    ASSERT_FALSE(journals.empty());
    // Journals of earlier rounds stay in the folder with the undone mark, so the first one listed
    // must be this round's.
    ASSERT_FALSE(journals.front().undone);

    const TUndoReport undo = UndoJournal(journals.front().path);
    // The move that was announced but never made is neither counted as restored nor reported as a
    // failure.
    EXPECT_EQ(undo.restored, static_cast<std::size_t>(moved));
    EXPECT_TRUE(undo.failures.empty()) << moved;
    EXPECT_TRUE(undo.damaged.empty()) << undo.damaged.front().why;
    EXPECT_TRUE(undo.markedUndone);
    EXPECT_EQ(Contents(folder), before) << moved << " of " << kDocuments << " moved";
  }
}

TEST_F(RenameUndoTest, ANameTakenMeanwhileIsReportedAndNothingIsReplaced) {
  const TRenameRowVector rows = WriteDocuments(documents, 3);
  const std::string journal = RenameWithJournal(rows);
  // Three different cases arise: doc0 can go back, the old name of doc1 is taken, and the renamed
  // doc2 is gone.
  documents.Write("doc1.doc", "new file under the old name");
  fs::remove(documents.Path() + "Memo_2.doc");

  const TUndoReport undo = UndoJournal(journal);
  EXPECT_EQ(undo.restored, 1u);
  ASSERT_EQ(undo.failures.size(), 2u);
  // Failures come in undo order, last move first. Their from and to keep the direction of the
  // rename, so to is the name the document should bear now.
  EXPECT_EQ(undo.failures[0].to, documents.Path() + "Memo_2.doc");
  EXPECT_EQ(undo.failures[0].reason, "the document is no longer there");
  EXPECT_EQ(undo.failures[1].from, documents.Path() + "doc1.doc");
  EXPECT_EQ(undo.failures[1].reason, "a file of that name already exists");
  EXPECT_EQ(test::ReadFile(documents.Path() + "doc1.doc"), "new file under the old name");
  EXPECT_EQ(test::ReadFile(documents.Path() + "Memo_1.doc"), "content of document 1\xff");
  EXPECT_EQ(test::ReadFile(documents.Path() + "doc0.doc"), "content of document 0");
  EXPECT_FALSE(undo.markedUndone) << "Memo_1.doc can still go back once doc1.doc is out of the way";
  EXPECT_TRUE(fs::exists(journal));

  // Once the old name is free, undo again restores the rest and marks the journal.
  fs::remove(documents.Path() + "doc1.doc");
  const TUndoReport again = UndoJournal(journal);
  EXPECT_EQ(again.restored, 1u);
  ASSERT_EQ(again.failures.size(), 1u);
  EXPECT_EQ(again.failures[0].reason, "the document is no longer there");
  // The missing document does not hold back the mark, since no later undo could bring it back;
  // only the taken name did.
  EXPECT_TRUE(again.markedUndone);
  EXPECT_EQ(test::ReadFile(documents.Path() + "doc1.doc"), "content of document 1\xff");
}

TEST_F(RenameUndoTest, ADamagedJournalIsUndoneUpToTheDamageAndTheDamageReported) {
  const TRenameRowVector rows = WriteDocuments(documents, 3);
  const std::string journal = RenameWithJournal(rows);
  // A cut-off line, as a crash in the middle of a write leaves it, and a line that is not ours.
  std::string text = test::ReadFile(journal);
  text.insert(text.find('\n') + 1, "{\"from\": \"etc/passwd\", \"to\": \"/tmp/x\"}\n");
  text += "{\"from\": \"" + documents.Path() + "doc9.doc\", \"to\": \"" + documents.Path();
  // The temporary stream closes at the end of this statement, so the whole text is written before
  // UndoJournal reads it.
  std::ofstream(journal, std::ios::binary | std::ios::trunc) << text;

  const TUndoReport undo = UndoJournal(journal);
  // The records after the bad second line are still undone; damage costs only the line it is in.
  EXPECT_EQ(undo.restored, 3u);
  ASSERT_EQ(undo.damaged.size(), 2u);
  EXPECT_EQ(undo.damaged[0].line, 2u);
  EXPECT_EQ(undo.damaged[1].line, 5u);
  EXPECT_EQ(undo.damaged[1].why, "the line is cut off");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(documents.Path() + "doc" + std::to_string(i) + ".doc"));
}

TEST_F(RenameUndoTest, UndoingTwiceFindsNothingTheSecondTime) {
  const TRenameRowVector rows = WriteDocuments(documents, 2);
  const std::string journal = RenameWithJournal(rows);
  ASSERT_TRUE(UndoJournal(journal).markedUndone);
  const Folder restored = Contents(documents);

  const TUndoReport second = UndoJournal(journal);
  // The first undo gave the journal its undone name, so nothing is left to read at the old path.
  EXPECT_NE(second.unreadable, "") << "the journal bears the undone mark now";
  const TUndoReport marked = UndoJournal(UndoneJournalPath(journal));
  // The documents already bear their old names, so there is nothing to restore and nothing to
  // report.
  EXPECT_EQ(marked.restored, 0u);
  EXPECT_TRUE(marked.failures.empty());
  EXPECT_TRUE(marked.markedUndone);
  EXPECT_TRUE(fs::exists(UndoneJournalPath(journal)));
  EXPECT_EQ(Contents(documents), restored);
  for (const TJournalFile& file : ListJournals(JournalFolder())) EXPECT_TRUE(file.undone) << file.path;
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
