// The window on a folder as users have them: failures answered once for all, folders added with
// their documents, names that are taken marked before anything moves, documents that keep their
// names, and commands that do nothing when there is nothing to do.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include "app/command_line.h"
#include "app/status_line.h"
#include "controls/button.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

// The hint of a row's New Filename cell.
std::string NewFilenameHint(const TForm1& form, int row) {
  // Column 2 is the New Filename cell, the one Rows() gives as row[2].
  return form.lvFiles->Items().Item(row)->data(2, Qt::ToolTipRole).toString().toStdString();
}

// What a screen reader tells of a row's New Filename cell besides its text.
std::string NewFilenameDescription(const TForm1& form, int row) {
  return form.lvFiles->Items().Item(row)->data(2, Qt::AccessibleDescriptionRole).toString().toStdString();
}

// All three rounds run in one window, so each has to leave the folder as it found it: Button4
// empties the list, the five documents are written again, and the undo at the end takes back what
// moved.
TEST_F(WindowTest, TheRenameFailureBoxOffersSkipSkipAllAndStop) {
  struct Case {
    int answer;  // the button pressed in the first box
    std::size_t boxes;
    bool lastMoved;
    const char* status;
  };
  // All five documents are titled Memo. a.doc becomes Memo.doc, b, c and d then find that name
  // taken, and e.doc goes to Last.doc. Skip asks for each of the three failures and Skip All asks
  // once; both go on to e.doc, so 2 of 5 move. Stop ends at b.doc: two were tried, one moved, and
  // e.doc keeps its name.
  const Case cases[] = {
      {0, 3, true, "Renamed 2 of 5 documents; 3 failed"},
      {1, 1, true, "Renamed 2 of 5 documents; 3 failed"},
      {2, 1, false, "Renamed 1 of 2 documents; 1 failed; stopped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Click(form->Button4);
    boxes.clear();
    boxAnswers = {c.answer};
    QStringList paths;
    for (const char* name : {"a.doc", "b.doc", "c.doc", "d.doc", "e.doc"}) paths.append(WriteDocument(name, "Memo"));
    AddThroughDialog(paths);
    // The chosen field stays chosen from round to round, and Title has left Available Fields after
    // the first, so it is picked once.
    if (c.answer == 0) ChooseFields({"Title"});
    // Without automatic numbers the five rows all get the same name, which makes the failures.
    form->cbAuto->setChecked(false);
    Click(form->Button3);
    // Index 2 counts the folder column. SetSubItem below counts without it, so its index 1 is this
    // same cell.
    ASSERT_EQ(Rows()[4][2], "Memo.doc");
    // The last row gets a name of its own, which moves unless the rename was stopped before it.
    form->lvFiles->Items().Item(4)->SetSubItem(1, "Last.doc");
    Click(form->btRename);
    ASSERT_EQ(boxes.size(), c.boxes);
    EXPECT_EQ(boxes[0].buttons, (QStringList{"Skip", "Skip All", "Stop"}));
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Could not rename file:") + PathOf("b.doc") + "\n\n"));
    EXPECT_EQ(form->StatusLine->Text(), QString::fromLatin1(c.status));
    EXPECT_EQ(QFile::exists(PathOf("Last.doc")), c.lastMoved);
    EXPECT_TRUE(form->btUndoRename->Button()->isEnabled()) << "what moved can be undone";
    // The next round depends on this: with Memo.doc still in the folder, a.doc would fail as well
    // and the counts would no longer fit.
    Click(form->btUndoRename);
    EXPECT_TRUE(QFile::exists(PathOf("a.doc")));
    EXPECT_TRUE(QFile::exists(PathOf("e.doc")));
    EXPECT_FALSE(QFile::exists(PathOf("Memo.doc")));
  }
}

TEST_F(WindowTest, ASecondRenameHasNothingToDoForTheRowsThatMoved) {
  AddThroughDialog({WriteDocument("a.doc", "Alpha"), WriteDocument("b.doc", "Beta")});
  ChooseFields({"Title"});
  Click(form->Button3);
  Click(form->btRename);
  // After a rename the Original Filename cell shows the new name too. Both cells being equal is
  // what leaves a row with nothing to do.
  const std::vector<RowTexts> renamed = {{Folder(), "Alpha_1.doc", "Alpha_1.doc"},
                                         {Folder(), "Beta_1.doc", "Beta_1.doc"}};
  EXPECT_EQ(Rows(), renamed);
  Click(form->btRename);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Nothing to rename: the documents have their new names"));
  // Alpha_1.doc and Beta_1.doc now exist on disk, but each belongs to the row that asks for its
  // name, so the names come out unchanged.
  Click(form->Button3);
  EXPECT_EQ(Rows(), renamed) << "their own files are not taken for them";
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Named 2 documents"));
}

TEST_F(WindowTest, FoldersGiveTheirDocumentsInNameOrderWhenAskedWithoutFollowingLinks) {
  ASSERT_TRUE(QDir(PathOf("")).mkpath("top/sub"));
  WriteDocument("top/b.doc", "B");
  WriteDocument("top/sub/a.doc", "A");
  WriteDocument("top/A.doc", "A");
  WritePlainFile("top/notes.txt", "text");
  // A link back up: followed, it would give the same documents again and again.
  ASSERT_TRUE(QFile::link(PathOf("top"), PathOf("top/sub/loop")));
  const std::string top = Folder() + "top/";

  // With the folders box not ticked, a dropped folder is passed over and counted, and nothing
  // below it is looked at.
  DropOn(form->lvFiles->Tree().viewport(), {PathOf("top")});
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 0 documents; passed over 1 (1 folder)"));

  form->cbFolders->setChecked(true);
  DropOn(form->lvFiles->Tree().viewport(), {PathOf("top")});
  // A folder's own documents come before those of its subfolders. b.doc was written first, so the
  // order of writing does not give this result.
  const std::vector<RowTexts> expected = {{top, "A.doc", ""}, {top, "b.doc", ""}, {top + "sub/", "a.doc", ""}};
  EXPECT_EQ(Rows(), expected);
  // The two passed over are the link top/sub/loop, counted as a folder, and notes.txt.
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 3 documents; passed over 2 (1 folder, 1 not a document)"));
  EXPECT_TRUE(form->StatusLine->Details().contains(PathOf("top/sub/loop"))) << "the link stands as a folder";

  Click(form->Button4);
  AddThroughDialog({PathOf("top")});
  EXPECT_TRUE(dialogFoldersToo) << "the dialog lets the user choose the folder";
  EXPECT_EQ(Rows(), expected);

  // The first argument is the program's name, not a path. In top/sub, a.doc is already listed and
  // the link is passed over again, so the rows do not change.
  AddCommandLineDocuments(*form, {QStringLiteral("quorvane"), PathOf("top/sub")});
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(form->StatusLine->Text(),
            QStringLiteral("Added 0 documents; passed over 1 (1 folder); 1 already in the list"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, KeepTheNameLeavesDocumentsWithoutAValueUnderTheirNames) {
  const QString untitled = WriteDocument("IllustrativeCases.doc", "");
  AddThroughDialog({untitled, WriteDocument("b.doc", "Beta")});
  // IllustrativeCases.doc has neither value and gets the fallback name. b.doc has a title alone,
  // and its missing author leaves no trace in Beta_1.doc.
  ChooseFields({"Title", "Author"});
  Click(form->Button3);
  EXPECT_EQ(Rows()[0][2], "A New Filename_1.doc") << "the fallback name stays the default";

  form->cbKeepUnnamed->setChecked(true);
  Click(form->Button3);
  // A kept name is the old one whole, with no number added.
  EXPECT_EQ(Rows()[0][2], "IllustrativeCases.doc");
  EXPECT_EQ(Rows()[1][2], "Beta_1.doc");
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Named 1 document; 1 keeps its name"));
  // The row that keeps its name counts neither as renamed nor as failed: the status tells of one
  // document and no box appears.
  Click(form->btRename);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(QFile::exists(untitled));
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Renamed 1 document"));
}

TEST_F(WindowTest, NamesThatAreTakenAreMarkedWithWhyAndCounted) {
  AddThroughDialog(
      {WriteDocument("a.doc", "Report"), WriteDocument("b.doc", "Report"), WriteDocument("c.doc", "Taken")});
  // This file is on disk but not in the list, so c.doc meets the second reason for a taken name,
  // while a.doc and b.doc meet the first, two rows wanting one name.
  WritePlainFile("Taken.doc", "someone else's");
  ChooseFields({"Title"});
  form->cbAuto->setChecked(false);
  Click(form->Button3);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Named 3 documents; 3 names are taken"));
  // The hint has the new name, then the field and value it came from, then the reason. The
  // description for screen readers leaves out the name, which is already the cell's text.
  EXPECT_EQ(NewFilenameHint(*form, 0), "Report.doc\nTitle: Report\nThis name is taken: another row has this new name.");
  EXPECT_EQ(NewFilenameHint(*form, 1), "Report.doc\nTitle: Report\nThis name is taken: another row has this new name.");
  EXPECT_EQ(NewFilenameHint(*form, 2),
            "Taken.doc\nTitle: Taken\nThis name is taken: a file of that name already exists.");
  EXPECT_EQ(NewFilenameDescription(*form, 2), "Title: Taken\nThis name is taken: a file of that name already exists.")
      << "a screen reader tells why the row is red";
  // Comparing two cells of the same row keeps the test free of any particular colour.
  EXPECT_NE(form->lvFiles->Items().Item(2)->foreground(2), form->lvFiles->Items().Item(2)->foreground(1))
      << "drawn in another colour";

  boxAnswers = {1};  // Skip All
  Click(form->btRename);
  EXPECT_EQ(boxes.size(), 1u);
  // The marks are worked out again after the rename. a.doc has become Report.doc, so row 0 loses
  // its mark, and the reason for row 1 changes from a clash between rows to a file on disk.
  EXPECT_EQ(NewFilenameHint(*form, 0), "Report.doc\nTitle: Report") << "moved: its name is its own now";
  EXPECT_EQ(NewFilenameHint(*form, 1),
            "Report.doc\nTitle: Report\nThis name is taken: a file of that name already exists.");

  form->cbAuto->setChecked(true);
  Click(form->Button3);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Named 3 documents"));
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(NewFilenameHint(*form, row).find("taken"), std::string::npos) << "no name is taken now";
}

// With "Title | Author", placeholders passed over and numbers only where taken, each name says
// what its document is, and its hint says where it came from.
TEST_F(WindowTest, NamesFallBackPassOverPlaceholdersAndAreNumberedOnlyWhereTaken) {
  // The first title is a placeholder, so the author steps in. The second and third are equal, so
  // one of them needs a number. The fourth is plain and free.
  AddThroughDialog({WriteDocument("a.doc", "PowerPoint Presentation", "Ada Lovelace"),
                    WriteDocument("b.doc", "Annual Report on the Engines", "Ada Lovelace"),
                    WriteDocument("c.doc", "Annual Report on the Engines"), WriteDocument("d.doc", "Memo")});
  ChooseFields({"Title"});
  form->lbFilenameFields->List().setCurrentRow(0);
  emit form->pmAlternatives->aboutToShow();
  for (QAction* action : form->pmAlternatives->actions()) {
    if (action->text() == QStringLiteral("Author")) action->trigger();
  }
  // The loop above does nothing if Author is not offered, so this stops the test before the names
  // are compared.
  ASSERT_EQ(form->lbFilenameFields->Items().Strings(0), "Title | Author");
  form->cbNumberWhenTaken->setChecked(true);
  form->seMaxLength->setValue(20);
  Click(form->Button3);
  std::vector<std::string> names;
  for (const auto& row : Rows()) names.push_back(row[2]);
  // "Annual Report on the" is exactly 20 characters, the limit set above. The extension and the
  // "_2" come on top of it. The first row to want the name gets it bare, and numbering starts at 2
  // for the next.
  EXPECT_EQ(names, (std::vector<std::string>{"Ada Lovelace.doc", "Annual Report on the.doc",
                                             "Annual Report on the_2.doc", "Memo.doc"}));
  EXPECT_EQ(NewFilenameDescription(*form, 0),
            "Author: Ada Lovelace (Title \"PowerPoint Presentation\" passed over: a placeholder)");
  EXPECT_EQ(NewFilenameHint(*form, 3), "Memo.doc\nTitle: Memo");

  // The names from the first press are still in the rows; they must not count as taken by the rows
  // that hold them.
  Click(form->Button3);
  std::vector<std::string> again;
  for (const auto& row : Rows()) again.push_back(row[2]);
  EXPECT_EQ(again, names) << "generating again gives the same names";

  form->cbPlaceholders->setChecked(false);
  form->cbNumberWhenTaken->setChecked(false);
  // Zero means no limit: "PowerPoint Presentation" has 23 characters and comes out whole. With
  // numbers no longer kept for taken names, even the free Memo becomes Memo_1.doc.
  form->seMaxLength->setValue(0);
  Click(form->Button3);
  EXPECT_EQ(Rows()[0][2], "PowerPoint Presentation_1.doc");
  EXPECT_EQ(Rows()[3][2], "Memo_1.doc");
}

TEST_F(WindowTest, DeleteWithNoRowSelectedDoesNothing) {
  AddThroughDialog({WriteDocument("a.doc", "Alpha")});
  // A removal would write its count to the status line, so an unchanged text shows that the key
  // did not even report removing nothing.
  const QString status = form->StatusLine->Text();
  form->lvFiles->SetSelected(nullptr);
  // The list gets the focus first, so that the missing selection, and not a missing focus, is what
  // leaves the key without effect.
  form->lvFiles->Widget()->setFocus();
  QTest::keyClick(form->lvFiles->Widget(), Qt::Key_Delete);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(form->StatusLine->Text(), status);
}

}  // namespace
}  // namespace quorvane::test
