// "Undo Rename" and Ctrl+Z: when they can be used, what they give back and how they report.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/status_line.h"
#include "controls/button.h"
#include "controls/list_view.h"
#include "journal/undo.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

// Drives rename and undo as a user would, by clicks and keys on the real window, and judges the
// outcome by the files on disk, the rows of the list, the recorded boxes and whether the button is
// enabled.
class UndoRenameTest : public WindowTest {
 protected:
  bool UndoEnabled() const { return form->btUndoRename->Button()->isEnabled(); }
  // The key goes straight to the given control, because the meaning of Ctrl+Z depends on it: on
  // the file list it undoes the rename, in a text field it undoes the typing.
  void PressCtrlZ(QWidget* on) { QTest::keyClick(on, Qt::Key_Z, Qt::ControlModifier); }
  // Adds the documents, names them by title and renames them.
  void RenameByTitle(const QStringList& paths, bool autoIncrement = true) {
    // The order matters. Button3 builds the new names from the chosen fields and the state of
    // cbAuto, so both are set before it, and btRename then carries out the names in the list. For
    // a document titled Alpha, numbering gives Alpha_1.doc; without it the name is Alpha.doc.
    AddThroughDialog(paths);
    ChooseFields({"Title"});
    form->cbAuto->setChecked(autoIncrement);
    Click(form->Button3);
    Click(form->btRename);
  }
};

TEST_F(UndoRenameTest, StandsBesideRenameAndFollowsTheWindowsCorner) {
  QPushButton& button = *form->btUndoRename->Button();
  EXPECT_EQ(button.text(), QStringLiteral("Undo Rename"));
  EXPECT_LE(button.fontMetrics().horizontalAdvance(button.text()) + 8, button.width()) << "the text fits";
  const QRect rename = form->btRename->Widget()->geometry();
  const QRect undo = form->btUndoRename->Widget()->geometry();
  EXPECT_EQ(undo.top(), rename.top());
  // QRect::right() is the last pixel inside the rectangle, so one is added to reach the first
  // pixel past Rename, then the gap of five.
  EXPECT_EQ(undo.left(), rename.right() + 1 + 5) << "five pixels apart, as the other command buttons";
  const QRect before = undo;
  form->resize(form->width() + 40, form->height() + 30);
  // Positions are relative to the panel at the bottom of the window. The panel itself moves down,
  // so the 30 pixels of extra height do not show here and the 40 of extra width do.
  EXPECT_EQ(form->btUndoRename->Widget()->geometry(), before.translated(40, 0));
  EXPECT_EQ(form->btRename->Widget()->geometry(), rename.translated(40, 0));
}

TEST_F(UndoRenameTest, EnabledOnlyFromARenameThatMovedADocumentUntilItIsUndone) {
  // Both documents have the same title, so the rename has to tell them apart by number, and undo
  // has to bring two similar names back to the right files.
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString b = WriteDocument("b.doc", "Alpha");
  const QByteArray bytesA = Contents(a), bytesB = Contents(b);
  EXPECT_FALSE(UndoEnabled());
  // With nothing renamed yet, Ctrl+Z must stay silent and not put up a box.
  PressCtrlZ(form->lvFiles->Widget());
  EXPECT_TRUE(boxes.empty());

  RenameByTitle({a, b});
  ASSERT_FALSE(QFile::exists(a));
  EXPECT_TRUE(UndoEnabled());

  PressCtrlZ(form->lvFiles->Widget());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Contents(a), bytesA);
  EXPECT_EQ(Contents(b), bytesB);
  // Two files in the folder mean that nothing was left behind under a new name.
  EXPECT_EQ(QDir(PathOf("")).entryList(QDir::Files).size(), 2);
  EXPECT_FALSE(UndoEnabled());

  // Undo gave the rows their old names back: a second rename works again.
  EXPECT_EQ(Rows()[0][1], "a.doc");
  EXPECT_EQ(Rows()[1][1], "b.doc");
  Click(form->btRename);
  EXPECT_TRUE(UndoEnabled());
  Click(form->btUndoRename);
  EXPECT_EQ(Contents(a), bytesA);
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(UndoRenameTest, ARenameThatMovedNothingLeavesTheButtonAsItWas) {
  const QString a = WriteDocument("a.doc", "Alpha");
  // With numbering off the title leads to exactly this name, which is taken. The single rename
  // fails with one box, so there is nothing that undo could give back.
  WritePlainFile("Alpha.doc", "someone else's");
  RenameByTitle({a}, false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(UndoRenameTest, AnOldNameTakenMeanwhileIsReportedLikeARenameFailureAndUndoWaits) {
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString b = WriteDocument("b.doc", "Beta");
  RenameByTitle({a, b});
  ASSERT_TRUE(UndoEnabled());
  // The document now stands at Alpha_1.doc, and a stranger takes its old name. Going back would
  // overwrite that file.
  WritePlainFile("a.doc", "new");

  Click(form->btUndoRename);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Could not restore file:") + a + "\n\na file of that name already exists");
  // The stranger's content must survive. The other document goes back all the same: one refused
  // name does not hold up the rest.
  EXPECT_EQ(Contents(a), "new");
  EXPECT_TRUE(QFile::exists(b));
  EXPECT_TRUE(UndoEnabled()) << "Alpha_1.doc can still go back";

  // Once the name is free, a second undo restores the document that was still waiting, and then
  // nothing is left to undo.
  ASSERT_TRUE(QFile::remove(a));
  Click(form->btUndoRename);
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(UndoRenameTest, ANameThatAnotherDocumentLeftAndThisOneTookGoesBackToEachRow) {
  // Report.doc becomes Final.doc first, and so leaves its name to Draft.doc.
  RenameByTitle({WriteDocument("Report.doc", "Final"), WriteDocument("Draft.doc", "Report")}, false);
  ASSERT_EQ(Rows(),
            (std::vector<RowTexts>{{Folder(), "Final.doc", "Final.doc"}, {Folder(), "Report.doc", "Report.doc"}}));

  // Report.doc is the old name of one document and the new name of the other. The second document
  // has to leave it before the first can return, so the moves must be taken back last to first.
  Click(form->btUndoRename);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Restored 2 names"));
  EXPECT_EQ(Rows(),
            (std::vector<RowTexts>{{Folder(), "Report.doc", "Final.doc"}, {Folder(), "Draft.doc", "Report.doc"}}));
}

TEST_F(UndoRenameTest, AfterTheSameRenameWasUndoneFromTheCommandLineItSaysSo) {
  const QString a = WriteDocument("a.doc", "Alpha");
  RenameByTitle({a});
  ASSERT_TRUE(UndoEnabled());
  ASSERT_EQ(Rows()[0][1], "Alpha_1.doc");
  // The fixture gives each test a fresh state folder, so the one journal found here belongs to the
  // rename above.
  const QStringList journals = QDir(StateHome() + "/quorvane/journal").entryList(QDir::Files);
  ASSERT_EQ(journals.size(), 1);
  // What quorvane-cli undo does: the journal's undo, from another process.
  const TUndoReport undone =
      UndoJournal(QFile::encodeName(StateHome() + "/quorvane/journal/" + journals[0]).toStdString());
  // The files are back and the journal is marked, but the window has not been told: its button is
  // still enabled from its own rename.
  ASSERT_TRUE(undone.markedUndone);

  Click(form->btUndoRename);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("This rename has already been undone"));
  EXPECT_EQ(boxes[0].icon, TMessageIcon::None);
  EXPECT_FALSE(UndoEnabled());
  EXPECT_EQ(Rows()[0][1], "a.doc") << "the row names the document as it is again";
  EXPECT_TRUE(QFile::exists(a));
}

TEST_F(UndoRenameTest, WithoutAJournalRenamingDoesNotStart) {
  const QString a = WriteDocument("a.doc", "Alpha");
  // A plain file stands where the journal's parent folder is needed, so the folder cannot be
  // created, whatever rights the test runs with.
  QFile blocker(StateHome() + "/quorvane");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  RenameByTitle({a});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, TMessageIcon::Error);
  EXPECT_TRUE(boxes[0].text.startsWith("Renaming did not start: cannot create the folder"))
      << boxes[0].text.toStdString();
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(UndoRenameTest, CtrlZInAFieldUndoesItsTextNotTheRename) {
  const QString a = WriteDocument("a.doc", "Alpha");
  RenameByTitle({a});
  ASSERT_TRUE(UndoEnabled());
  form->edPrefix->setFocus();
  QTest::keyClicks(form->edPrefix, "x");
  PressCtrlZ(form->edPrefix);
  EXPECT_EQ(form->edPrefix->text(), QString());
  // The document still has its new name and undo is still on offer: the key press was used up by
  // the field.
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_TRUE(UndoEnabled());
}

}  // namespace
}  // namespace quorvane::test
