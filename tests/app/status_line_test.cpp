// The status line: what it says after each command, and the progress a long command paints on it
// without letting any other event through.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/status_line.h"
#include "app/status_texts.h"
#include "controls/button.h"
#include "controls/list_box.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

// Builds a report from counts and verdicts alone. The entries share one path, which is enough for
// the status texts because they count by reason; a test of the details sets the paths itself.
TAddReport Report(std::size_t added, std::vector<TDocumentVerdict> passedOver) {
  TAddReport report;
  report.added = added;
  for (const TDocumentVerdict verdict : passedOver) report.passedOver.push_back({"/x", verdict});
  return report;
}

// The unreadable entries are left empty, since the status text needs no more than their number.
TGenerateReport Generated(std::size_t named, std::size_t kept = 0, std::size_t unreadable = 0) {
  TGenerateReport report;
  report.named = named;
  report.kept = kept;
  report.unreadable.resize(unreadable);
  return report;
}

// The total isn't stored: the text takes it from renamed plus failed, so 11 and 1 read as "11 of
// 12".
TRenameReport Renamed(std::size_t renamed, std::size_t failed, bool stopped = false) {
  TRenameReport report;
  report.renamed = renamed;
  report.failed = failed;
  report.stopped = stopped;
  return report;
}

// The reasons appear in a fixed order whatever order the files came in, and those with a count of
// zero are left out. "Named" gives the total only when named plus kept falls short of it: 10 and 1
// of 12 read "10 of 12", but 10 and 2 read just "10". When nothing was renamed, the flag chooses
// between the two explanations.
TEST(StatusTexts, SayWhatACommandDidInWordsThatFitTheCounts) {
  using V = TDocumentVerdict;
  // One report with a count in each group, to fix the order in which the groups are joined and the
  // separator between them.
  TAddReport mixed = Report(3480, {V::Folder});
  mixed.alreadyInList = {"/a"};
  mixed.unreadable.resize(35);
  const std::pair<QString, QString> cases[] = {
      {AddedText(Report(12, {V::NotADocument, V::NoSummaryProperties, V::NotADocument})),
       "Added 12 documents; passed over 3 (2 not documents, 1 without summary properties)"},
      {AddedText(Report(1, {})), "Added 1 document"},
      {AddedText(Report(0, {V::Folder, V::NotFound, V::Folder, V::NoSummaryProperties, V::NotADocument})),
       "Added 0 documents; passed over 5 (1 not found, 2 folders, 1 not a document, 1 without summary properties)"},
      {AddedText(Report(1200, {V::NotFound, V::NotFound})), "Added 1,200 documents; passed over 2 (2 not found)"},
      {AddedText(mixed),
       "Added 3,480 documents; passed over 1 (1 folder); 1 already in the list; 35 could not be read"},
      {NamedText(Generated(12), 12, 0), "Named 12 documents"},
      {NamedText(Generated(1), 1, 0), "Named 1 document"},
      {NamedText(Generated(11), 12, 0), "Named 11 of 12 documents"},
      {NamedText(Generated(10, 1, 1), 12, 3),
       "Named 10 of 12 documents; 1 keeps its name; 1 could not be read; 3 names are taken"},
      {NamedText(Generated(10, 2), 12, 1), "Named 10 documents; 2 keep their names; 1 name is taken"},
      {RenamedText(Renamed(11, 1), false), "Renamed 11 of 12 documents; 1 failed"},
      {RenamedText(Renamed(12, 0), false), "Renamed 12 documents"},
      {RenamedText(Renamed(0, 2), false), "Renamed 0 of 2 documents; 2 failed"},
      {RenamedText(Renamed(3, 1, true), false), "Renamed 3 of 4 documents; 1 failed; stopped"},
      {RenamedText(Renamed(0, 0), true), "Nothing to rename: generate the new names first"},
      {RenamedText(Renamed(0, 0), false), "Nothing to rename: the documents have their new names"},
      {RestoredText(11), "Restored 11 names"},
      {RestoredText(1), "Restored 1 name"},
      {RestoredText(3, 2), "Restored 3 names; 2 failed"},
      {RemovedText(1), "Removed 1 document from the list"},
      {ProgressText("Reading", 1200, 20000), QStringLiteral("Reading 1,200 of 20,000\u2026")},
      {ProgressText("Renaming", 0, 3), QStringLiteral("Renaming 0 of 3\u2026")},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(StatusTexts, ListsThePathsByReasonUpToTheirLimitsThenCountTheRest) {
  // The details put the unreadable documents first, then the passed over by reason, then those
  // already listed. Groups without entries are left out, so a report that only added documents
  // gives an empty text.
  TAddReport report = Report(0, {TDocumentVerdict::Folder, TDocumentVerdict::NotADocument});
  report.passedOver[0].path = "/d/sub";
  report.passedOver[1].path = "/d/notes.txt";
  report.unreadable = {{"/d/broken.doc", "The compound file is corrupt"}};
  report.alreadyInList = {"/d/a.doc"};
  EXPECT_EQ(PassedOverDetails(report), QStringLiteral("Could not be read (1):\n"
                                                      "  /d/broken.doc: The compound file is corrupt\n"
                                                      "Passed over, folders (1):\n"
                                                      "  /d/sub\n"
                                                      "Passed over, not documents (1):\n"
                                                      "  /d/notes.txt\n"
                                                      "Already in the list (1):\n"
                                                      "  /d/a.doc"));
  EXPECT_EQ(PassedOverDetails(Report(3, {})), QString());

  std::vector<TUnreadable> many;
  // Five more than the limit. The heading counts all 205, so the limit is 200 paths.
  for (std::size_t i = 0; i < kMostListedPaths + 5; ++i) many.push_back({"/d/" + std::to_string(i), "bad"});
  const QStringList details = UnreadableDetails(many).split(u'\n');
  // The lines are the heading, 200 paths and the closing count, 202 in all. The heading has index
  // 0, so index 200 holds the last path shown, number 199.
  ASSERT_EQ(details.size(), static_cast<qsizetype>(kMostListedPaths + 2));
  EXPECT_EQ(details.front(), QStringLiteral("Could not be read (205):"));
  EXPECT_EQ(details[static_cast<qsizetype>(kMostListedPaths)], QStringLiteral("  /d/199: bad"));
  EXPECT_EQ(details.back(), QStringLiteral("and 5 more"));

  const QStringList box = UnreadableBoxText(many).split(u'\n');
  // The box has a lower limit than the details. Its lines are the heading, a separating line, the
  // listed paths and the closing count; 185 of 205 left out means that 20 are shown.
  ASSERT_EQ(box.size(), static_cast<qsizetype>(kMostBoxedPaths + 3));
  EXPECT_EQ(box[0], QStringLiteral("These documents could not be read:"));
  EXPECT_EQ(box[2], QStringLiteral("/d/0: bad"));
  EXPECT_EQ(box.back(), QStringLiteral("and 185 more"));
  // Exactly at the limit the list is complete, so the closing count must not appear.
  many.resize(kMostBoxedPaths);
  EXPECT_FALSE(UnreadableBoxText(many).contains(QStringLiteral("more")));
}

TEST_F(WindowTest, StatusLineSaysWhatEachCommandDid) {
  EXPECT_EQ(form->lblStatus->parentWidget(), form->Panel3) << "under the file list";
  EXPECT_EQ(form->StatusLine->Text(), QString());
  const QString a = WriteDocument("a.doc", "Report"), b = WriteDocument("b.doc", "Report");
  ASSERT_TRUE(QDir(PathOf("")).mkdir("sub"));
  // Five paths, one for each outcome but the two that are added. gone.doc is never written, which
  // makes it the one not found.
  AddThroughDialog({a, WritePlainFile("notes.txt", "text"), PathOf("sub"), b, PathOf("gone.doc")});
  EXPECT_EQ(form->StatusLine->Text(),
            QStringLiteral("Added 2 documents; passed over 3 (1 not found, 1 folder, 1 not a document)"));
  EXPECT_EQ(form->lblStatus->text(), form->StatusLine->Text());
  // The hint repeats the visible text and adds the details after an empty line.
  EXPECT_TRUE(form->lblStatus->toolTip().startsWith(form->StatusLine->Text() + QStringLiteral("\n\n")));

  ChooseFields({"Title"});
  form->cbAuto->setChecked(false);
  QTest::mouseClick(form->Button3->Button(), Qt::LeftButton);
  // Both documents get the name Report.doc, and each of them counts as taken because of the other,
  // so the count is 2 and not 1.
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Named 2 documents; 2 names are taken"));
  EXPECT_EQ(form->lblStatus->toolTip(), form->StatusLine->Text()) << "nothing passed over, nothing more to say";

  QTest::mouseClick(form->btRename->Button(), Qt::LeftButton);  // both to Report.doc: the second fails
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Renamed 1 of 2 documents; 1 failed"));

  // Clearing the list also clears the line, as its text speaks of rows that are gone.
  QTest::mouseClick(form->Button4->Button(), Qt::LeftButton);
  EXPECT_EQ(form->StatusLine->Text(), QString());
}

// Records the progress the status line shows each time it is painted, and whether anything posted
// to the event loop got through meanwhile.
class PaintWatch : public QObject {
 public:
  std::vector<std::string> painted;
  bool postedArrived = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast is unchecked, so this filter may be installed on a QLabel only.
    const QString text = static_cast<QLabel*>(watched)->text();
    // Progress texts end with an ellipsis and the final texts don't, so a repaint of the finished
    // line is not recorded.
    if (event->type() == QEvent::Paint && text.endsWith(QChar(0x2026))) painted.push_back(text.toStdString());
    // Returning false lets the event go on to the label, which still has to paint itself.
    return false;
  }
  bool event(QEvent* event) override {
    // A User event can reach this object only through the event loop, as it is posted and not
    // sent. Everything else is left to QObject.
    if (event->type() != QEvent::User) return QObject::event(event);
    postedArrived = true;
    return true;
  }
};

TEST_F(WindowTest, LongCommandsPaintTheirProgressEveryIntervalWithoutRunningTheEventLoop) {
  // A clock that moves on 60 ms at each look: the line is painted at every second report.
  std::chrono::steady_clock::time_point now{};
  // The clock set here replaces the real one, so the counts that get painted don't depend on the
  // speed of the machine. It refers to the local variable, which must therefore outlive the
  // commands.
  form->StatusLine->SetClock([&] { return now += std::chrono::milliseconds(60); });
  QStringList paths;
  for (int i = 0; i < 5; ++i) paths.append(WriteDocument(QString::number(i) + ".doc", "Report"));
  PaintWatch watch;
  form->lblStatus->installEventFilter(&watch);
  // Both events wait in the queue, which owns them, while the commands run. The first would set
  // the flag and the second would reach the Clear button in the middle of the work if the event
  // loop were let in.
  QCoreApplication::postEvent(&watch, new QEvent(QEvent::User));
  QCoreApplication::postEvent(form->Button4->Button(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));

  AddThroughDialog(paths);
  // Painting has to happen at once, without the queue, for these texts to be seen at all. 2 and 4
  // of 5 fall within the interval and are skipped.
  EXPECT_EQ(watch.painted, (std::vector<std::string>{"Reading 1 of 5\u2026", "Reading 3 of 5\u2026"}));
  EXPECT_FALSE(watch.postedArrived) << "the command let the event loop run";
  EXPECT_EQ(Rows().size(), 5u);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 5 documents"));

  // Emptied so that the next check sees the progress of generating and renaming alone. Generating
  // reads the documents again, hence "Reading" once more.
  watch.painted.clear();
  ChooseFields({"Title"});
  QTest::mouseClick(form->Button3->Button(), Qt::LeftButton);
  QTest::mouseClick(form->btRename->Button(), Qt::LeftButton);
  EXPECT_EQ(watch.painted, (std::vector<std::string>{"Reading 1 of 5\u2026", "Reading 3 of 5\u2026",
                                                     "Renaming 1 of 5\u2026", "Renaming 3 of 5\u2026"}));
  // The watch is a local object and ends with the test body, before the window does.
  form->lblStatus->removeEventFilter(&watch);
}

TEST_F(WindowTest, AnErrorLeavesNoProgressBehind) {
  std::chrono::steady_clock::time_point now{};
  // Each look moves the clock by 200 ms, more than the 120 ms that already bring a paint in the
  // test above, so progress is sure to have been shown before the error.
  form->StatusLine->SetClock([&] { return now += std::chrono::milliseconds(200); });
  AddThroughDialog({WriteDocument("a.doc", "A"), WriteDocument("b.doc", "B")});
  ChooseFields({"Title"});
  form->edSuffix->setText(QString(300, u'x'));  // no name can be made: the command ends in the error box
  QTest::mouseClick(form->Button3->Button(), Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, TMessageIcon::Error);
  // The line must be empty rather than stay at the last progress text, which would look as if the
  // command were still running.
  EXPECT_EQ(form->StatusLine->Text(), QString());
}

TEST_F(WindowTest, TheStatusLinesHintAndAClickShowWhichFilesWerePassedOverAndWhy) {
  const QString a = WriteDocument("a.doc", "A");
  const QString text = WritePlainFile("notes.txt", "text");
  const QString broken = WriteBrokenDocument("broken.doc");
  // The four paths end in four different ways. The second a.doc meets the row that the first one
  // has just made, so it counts as already listed.
  AddThroughDialog({a, text, broken, a});
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 1 document; passed over 1 (1 not a document); 1 already "
                                                     "in the list; 1 could not be read"));
  const QString details = form->StatusLine->Details();
  EXPECT_TRUE(details.contains(QStringLiteral("Passed over, not documents (1):\n  ") + text)) << details.toStdString();
  EXPECT_TRUE(details.contains(QStringLiteral("Already in the list (1):\n  ") + a)) << details.toStdString();
  EXPECT_TRUE(details.contains(QStringLiteral("Could not be read (1):\n  ") + broken + QStringLiteral(": ")))
      << details.toStdString();
  EXPECT_EQ(form->lblStatus->toolTip(), form->StatusLine->Text() + QStringLiteral("\n\n") + details);
  // The box raised while adding is the baseline: the click below must bring the count to exactly
  // 2.
  ASSERT_EQ(boxes.size(), 1u) << "the box of the document that could not be read";

  // A click shows the same details as the hint, in a box without the error icon because nothing
  // has failed.
  QTest::mouseClick(form->lblStatus, Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, details);
  EXPECT_EQ(boxes[1].icon, TMessageIcon::None);

  // Clearing takes the details away along with the text, so the click that follows has nothing to
  // show and the count stays at 2.
  Click(form->Button4);
  QTest::mouseClick(form->lblStatus, Qt::LeftButton);
  EXPECT_EQ(boxes.size(), 2u) << "nothing to show, no box";
}

}  // namespace
}  // namespace quorvane::test
