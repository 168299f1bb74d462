// The status line: what it says after each command, and the progress a long command paints on it
// without letting any other event through.
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "app/status_line.h"
#include "app/status_texts.h"
#include "controls/button.h"
#include "controls/list_box.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

// The wording is checked first on made-up counts and reports, then in the window after real
// commands, and last while a command is still running. The progress tests replace the status
// line's clock with one that advances at each look, so what gets painted does not depend on the
// machine's speed. An event filter on the label records those paints, and an event posted
// beforehand shows whether the event loop ran.
TAddReport Report(std::size_t added, std::vector<TDocumentVerdict> passedOver) {
  TAddReport report;
  report.added = added;
  // The path is the same for each entry because the texts checked here show only counts and
  // verdicts.
  for (const TDocumentVerdict verdict : passedOver) report.passedOver.push_back({"/x", verdict});
  return report;
}

TEST(StatusTexts, SayWhatACommandDidInWordsThatFitTheCounts) {
  using V = TDocumentVerdict;
  // The reasons come out in a fixed order, whatever the order in the report: the third case starts
  // with a folder, yet its text names the one not found first. RenamedText takes successes and
  // failures, so 11 and 1 give 11 of 12.
  const std::pair<QString, QString> cases[] = {
      {AddedText(Report(12, {V::NotADocument, V::NoSummaryProperties, V::NotADocument})),
       "Added 12 documents; passed over 3 (2 not documents, 1 without summary properties)"},
      {AddedText(Report(1, {})), "Added 1 document"},
      {AddedText(Report(0, {V::Folder, V::NotFound, V::Folder, V::NoSummaryProperties, V::NotADocument})),
       "Added 0 documents; passed over 5 (1 not found, 2 folders, 1 not a document, 1 without summary properties)"},
      {AddedText(Report(1200, {V::NotFound, V::NotFound})), "Added 1,200 documents; passed over 2 (2 not found)"},
      {NamedText(12, 12), "Named 12 documents"},
      {NamedText(1, 1), "Named 1 document"},
      {NamedText(11, 12), "Named 11 of 12 documents"},
      {RenamedText(11, 1), "Renamed 11 of 12 documents; 1 failed"},
      {RenamedText(12, 0), "Renamed 12 documents"},
      {RenamedText(0, 2), "Renamed 0 of 2 documents; 2 failed"},
      {RenamedText(0, 0), "Nothing to rename: generate the new names first"},
      {RestoredText(11), "Restored 11 names"},
      {RestoredText(1), "Restored 1 name"},
      {RestoredText(3, 2), "Restored 3 names; 2 failed"},
      {RemovedText(1), "Removed 1 document from the list"},
      {ProgressText("Reading", 1200, 20000), QStringLiteral("Reading 1,200 of 20,000\u2026")},
      {ProgressText("Renaming", 0, 3), QStringLiteral("Renaming 0 of 3\u2026")},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST_F(WindowTest, StatusLineSaysWhatEachCommandDid) {
  EXPECT_EQ(form->lblStatus->parentWidget(), form->Panel3) << "under the file list";
  EXPECT_EQ(form->StatusLine->Text(), QString());
  const QString a = WriteDocument("a.doc", "Report"), b = WriteDocument("b.doc", "Report");
  ASSERT_TRUE(QDir(PathOf("")).mkdir("sub"));
  // Five paths go in: a and b are added, and the text file, the folder and the missing gone.doc
  // make up the three passed over.
  AddThroughDialog({a, WritePlainFile("notes.txt", "text"), PathOf("sub"), b, PathOf("gone.doc")});
  EXPECT_EQ(form->StatusLine->Text(),
            QStringLiteral("Added 2 documents; passed over 3 (1 not found, 1 folder, 1 not a document)"));
  EXPECT_EQ(form->lblStatus->text(), form->StatusLine->Text());
  EXPECT_EQ(form->lblStatus->toolTip(), form->StatusLine->Text());

  ChooseFields({"Title"});
  form->cbAuto->setChecked(false);
  QTest::mouseClick(form->Button3->Button(), Qt::LeftButton);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Named 2 documents"));

  QTest::mouseClick(form->btRename->Button(), Qt::LeftButton);  // both to Report.doc: the second fails
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Renamed 1 of 2 documents; 1 failed"));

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
  // The cast comes before any check, so this filter may be installed on a QLabel only. Texts
  // without the closing ellipsis are results, not progress, and are left out. Returning false lets
  // the label go on to paint itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QString text = static_cast<QLabel*>(watched)->text();
    if (event->type() == QEvent::Paint && text.endsWith(QChar(0x2026))) painted.push_back(text.toStdString());
    return false;
  }
  // A posted event waits in the queue until posted events are delivered, so the flag stays false
  // as long as the command does not let that happen.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    postedArrived = true;
    return true;
  }
};

TEST_F(WindowTest, LongCommandsPaintTheirProgressEveryIntervalWithoutRunningTheEventLoop) {
  // A clock that moves on 60 ms at each look: the line is painted at every second report.
  std::chrono::steady_clock::time_point now{};
  form->StatusLine->SetClock([&] { return now += std::chrono::milliseconds(60); });
  const QString document = WriteDocument("a.doc", "Report");
  QStringList paths;
  // One document listed five times is enough, since progress counts rows and not different files.
  for (int i = 0; i < 5; ++i) paths.append(document);
  PaintWatch watch;
  form->lblStatus->installEventFilter(&watch);
  // Posted before the command starts, so it is already waiting if the command lets events through.
  QCoreApplication::postEvent(&watch, new QEvent(QEvent::User));
  QCoreApplication::postEvent(form->Button4->Button(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));

  AddThroughDialog(paths);
  EXPECT_EQ(watch.painted, (std::vector<std::string>{"Reading 1 of 5\u2026", "Reading 3 of 5\u2026"}));
  EXPECT_FALSE(watch.postedArrived) << "the command let the event loop run";
  EXPECT_EQ(Rows().size(), 5u);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 5 documents"));

  watch.painted.clear();
  ChooseFields({"Title"});
  QTest::mouseClick(form->Button3->Button(), Qt::LeftButton);
  // The first row renames a.doc away, so the other four find no document. Progress still runs over
  // all five rows, failures included.
  QTest::mouseClick(form->btRename->Button(), Qt::LeftButton);
  // Generating reads the documents again, which is why it reports Reading just as adding did.
  EXPECT_EQ(watch.painted, (std::vector<std::string>{"Reading 1 of 5\u2026", "Reading 3 of 5\u2026",
                                                     "Renaming 1 of 5\u2026", "Renaming 3 of 5\u2026"}));
  form->lblStatus->removeEventFilter(&watch);
}

TEST_F(WindowTest, AStorageErrorLeavesNoProgressBehind) {
  std::chrono::steady_clock::time_point now{};
  // At 200 ms a look, more than the 120 ms that sufficed above, progress is due at each report.
  // The empty text at the end thus shows that the error cleared it, and that no count of added
  // documents took its place.
  form->StatusLine->SetClock([&] { return now += std::chrono::milliseconds(200); });
  AddThroughDialog({WriteDocument("a.doc", "A"), WriteBrokenDocument("broken.doc")});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(form->StatusLine->Text(), QString());
}

}  // namespace
}  // namespace quorvane::test
