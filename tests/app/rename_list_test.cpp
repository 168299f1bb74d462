// The rename-list commands driven through the window: adding by the Open dialog and by dropping,
// "Clear", "Generate New Filenames" and "Rename", with their messages.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "controls/button.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

void Click(TButton* button) { QTest::mouseClick(button->Button(), Qt::LeftButton); }

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(WindowTest, AddingByDialogOrDropTakesOnlyDocumentsAndSaysNothing) {
  const QString document = WriteDocument("a.doc", "Alpha");
  const QString text = WritePlainFile("notes.txt", "just text\n");
  ASSERT_TRUE(QDir(PathOf("")).mkdir("sub"));
  const QStringList paths = {text, PathOf("sub"), document};
  const std::vector<RowTexts> oneRow = {{Folder(), "a.doc", ""}};

  AddThroughDialog(paths);
  EXPECT_EQ(Rows(), oneRow);

  Click(form->Button4);
  // Dropped over an edit, the paths go to the window, not into the edit's text.
  DropOn(form->edPrefix, paths);
  EXPECT_EQ(Rows(), oneRow);
  EXPECT_EQ(form->edPrefix->text(), QString());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor outlived the command";
}

TEST_F(WindowTest, CancelledDialogAddsNothing) {
  WriteDocument("a.doc", "Alpha");
  dialogAnswer.reset();
  Click(form->Button1);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(WindowTest, RowsKeepTheOrderGivenAndTheSameDocumentMayStandTwice) {
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString b = WriteDocument("b.xls", "Beta");
  DropOn(form->lvFiles->Tree().viewport(), {b, a});
  DropOn(form->lbFields->Widget(), {a});
  const std::vector<RowTexts> expected = {{Folder(), "b.xls", ""}, {Folder(), "a.doc", ""}, {Folder(), "a.doc", ""}};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(form->lbFields->Items().Count(), 15) << "a drop of files is no drag between the field lists";

  Click(form->Button4);
  EXPECT_TRUE(Rows().empty());
  Click(form->Button4);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(WindowTest, LaterPassesNumberPastTheNamesTheListStillShows) {
  AddThroughDialog({WriteDocument("a.doc", "Report"), WriteDocument("b.doc", "Report")});
  ChooseFields({"Title"});

  Click(form->Button3);
  std::vector<RowTexts> expected = {{Folder(), "a.doc", "Report_1.doc"}, {Folder(), "b.doc", "Report_2.doc"}};
  EXPECT_EQ(Rows(), expected);

  Click(form->Button3);
  expected = {{Folder(), "a.doc", "Report_3.doc"}, {Folder(), "b.doc", "Report_1.doc"}};
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, RenameNeverReplacesAFileAndReportsEachFailure) {
  const QString a = WriteDocument("a.doc", "Report");
  const QString b = WriteDocument("b.doc", "Report", "Bea");
  const QByteArray contentsOfB = Contents(b);
  AddThroughDialog({a, b});
  Click(form->btRename);  // no names generated yet: nothing to do, nothing to say
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(QFile::exists(a));

  ChooseFields({"Title"});
  form->cbAuto->setChecked(false);
  Click(form->Button3);
  ASSERT_EQ(Rows()[0][2], "Report.doc");
  ASSERT_EQ(Rows()[1][2], "Report.doc");
  Click(form->btRename);

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Could not rename file:") + b);
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Quorvane"));
  EXPECT_EQ(cursorsAtBox[0], Qt::WaitCursor) << "the command shows the wait cursor while it runs";
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_TRUE(QFile::exists(PathOf("Report.doc")));
  EXPECT_EQ(Contents(b), contentsOfB);
  EXPECT_NE(Contents(PathOf("Report.doc")), contentsOfB);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // The rows still name the documents as they were, so a second run fails for the renamed one.
  boxes.clear();
  ASSERT_TRUE(QFile::remove(b));
  Click(form->btRename);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Could not rename file:") + a);
  EXPECT_EQ(boxes[1].text, QStringLiteral("Could not rename file:") + b);
}

TEST_F(WindowTest, NewFilenameWithASeparatorIsReportedAndNothingMoves) {
  const QString a = WriteDocument("a.doc", "Report");
  ASSERT_TRUE(QDir(PathOf("")).mkdir("Report"));  // even a matching subfolder does not take it
  AddThroughDialog({a});
  ChooseFields({"Title"});
  form->edDelimiter->setText(QStringLiteral("/"));
  Click(form->Button3);
  ASSERT_EQ(Rows()[0][2], "Report/1.doc");

  Click(form->btRename);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Could not rename file:") + a);
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_TRUE(QDir(PathOf("Report")).isEmpty());
}

TEST_F(WindowTest, StorageErrorEndsTheCommandWhereItStandsAndTheWindowCarriesOn) {
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString c = WriteDocument("c.doc", "Gamma");
  const QString broken = WriteBrokenDocument("broken.doc");
  AddThroughDialog({a, broken, c});
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "a.doc", ""}}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, TMessageIcon::Error);
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Quorvane"));
  const QStringList lines = boxes[0].text.split(u'\n');
  ASSERT_EQ(lines.size(), 2) << boxes[0].text.toStdString();
  EXPECT_EQ(lines[0], broken) << "the document is named on the first line";
  EXPECT_GT(lines[1].size(), 1) << "then the reason";
  EXPECT_EQ(WithClosingFullStop(boxes[0].text), boxes[0].text) << "the error box ends its text in a full stop";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(form->isVisible());

  // Generating: the rows before the broken document get their names, the rows after it are left.
  boxes.clear();
  AddThroughDialog({c, a});
  ChooseFields({"Title"});
  WriteBrokenDocument("c.doc");
  Click(form->Button3);
  const std::vector<RowTexts> expected = {
      {Folder(), "a.doc", "Alpha_1.doc"}, {Folder(), "c.doc", ""}, {Folder(), "a.doc", ""}};
  EXPECT_EQ(Rows(), expected);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, TMessageIcon::Error);
  EXPECT_TRUE(boxes[0].text.startsWith(PathOf("c.doc") + u'\n'));
}

}  // namespace
}  // namespace quorvane::test
