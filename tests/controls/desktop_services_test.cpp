// The desktop services of the Qt layer: the error box's text, Qt's box for long texts, the Open
// dialog's folders, and the drop component's hand-over of dropped files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/component.h"
#include "controls/form_drop_files.h"
#include "controls/message_box.h"
#include "controls/open_dialog.h"

namespace quorvane {
namespace {

// The rule compares the last character with '.' by its code, which is 46: a higher one gets a full
// stop, '.' itself or a lower one does not. So '/' (47), '?' (63) and letters get one; a line
// break (10), a space (32), '!' (33) and ')' (41) do not. An empty message stays empty.
TEST(ErrorBoxText, GetsAFullStopUnlessItEndsInOneOrALowerCharacter) {
  const std::pair<QString, QString> cases[] = {
      {"Disk full", "Disk full."},
      {"Disk full.", "Disk full."},
      {"Is it?", "Is it?."},  // '?' comes after '.'
      {"Stop!", "Stop!"},     // '!' comes before '.'
      {"two lines\n", "two lines\n"},
      {"ends in a space ", "ends in a space "},
      {"path C:/x/", "path C:/x/."},  // '/' comes after '.'
      {"(note)", "(note)"},           // ')' comes before '.'
      {"", ""},
      {QString::fromUtf8("Fehler ä"), QString::fromUtf8("Fehler ä.")},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(WithClosingFullStop(message), shown) << message.toStdString();
}

TEST(ErrorBox, ShowsTheErrorIconAndTheApplicationTitle) {
  std::vector<TMessageBoxRequest> shown;
  SetMessageBoxFunction([&](const TMessageBoxRequest& request) {
    shown.push_back(request);
    // This stands for the third button and must come back from ShowChoice unchanged.
    return 2;
  });
  // The boxes take their caption from the application's name, so it is set before the first of
  // them.
  QCoreApplication::setApplicationName("Quorvane");
  ShowErrorBox("Could not open the storage");
  ShowMessage("Could not rename file:/tmp/a.doc");
  EXPECT_EQ(ShowChoice("Go on?", {"Skip", "Skip All", "Stop"}), 2) << "the index of the button pressed";
  // The replacement refers to the local list, so it is removed before the first ASSERT, which
  // could leave the test early.
  SetMessageBoxFunction(nullptr);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].buttons, (QStringList{"Skip", "Skip All", "Stop"}));
  EXPECT_TRUE(shown[0].buttons.isEmpty()) << "one OK button";
  EXPECT_EQ(shown[0].icon, TMessageIcon::Error);
  EXPECT_EQ(shown[0].caption, "Quorvane");
  EXPECT_EQ(shown[0].text, "Could not open the storage.");
  EXPECT_EQ(shown[1].icon, TMessageIcon::None);
  EXPECT_EQ(shown[1].text, "Could not rename file:/tmp/a.doc") << "the full-stop rule is the error box's alone";
}

// Qt's own box, shown and answered by pressing the button of this label: the answer, and the
// box's height and whether it shows the text's last line.
struct QtBoxAnswer {
  int pressed = -1;
  int height = 0;
  bool showsLastLine = false;
};

// ShowChoice does not return until the box is closed, so the box has to be answered from inside
// its own event loop. A timer started beforehand looks for it every 20 milliseconds, measures it
// and presses the wanted button.
QtBoxAnswer AnswerQtBox(const QString& text, const QStringList& buttons, const QString& press) {
  QtBoxAnswer answer;
  // A text without a line break counts as its own last line.
  const QString lastLine = text.section(u'\n', -1);
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    // The box is not up yet; the next tick looks again.
    if (!box) return;
    answer.height = box->frameGeometry().height();
    // The text may stand in a label or in a scrolling text view, so both are searched and either
    // one is enough.
    for (const QLabel* label : box->findChildren<QLabel*>()) answer.showsLastLine |= label->text().endsWith(lastLine);
    for (const QPlainTextEdit* view : box->findChildren<QPlainTextEdit*>())
      answer.showsLastLine |= view->toPlainText().endsWith(lastLine);
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
      // The whole label is compared, so "Skip" does not press "Skip All".
      if (button->text() == press) button->click();
    }
  });
  watch.start(20);
  // Without a replacement function, ShowChoice shows Qt's own box.
  SetMessageBoxFunction(nullptr);
  answer.pressed = ShowChoice(text, buttons);
  return answer;
}

TEST(QtBox, KeepsItsButtonsOnTheScreenHoweverLongTheText) {
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines.append(QStringLiteral("/home/user/Documents/report-%1.doc").arg(i));
  const int screenHeight = QApplication::primaryScreen()->availableGeometry().height();
  // Three lines check the ordinary box, 200 the one that would outgrow the screen if it were as
  // tall as its text.
  for (const qsizetype count : {qsizetype{3}, qsizetype{200}}) {
    SCOPED_TRACE(count);
    const QtBoxAnswer answer = AnswerQtBox(lines.mid(0, count).join(u'\n'), {"Skip", "Skip All", "Stop"}, "Skip All");
    EXPECT_EQ(answer.pressed, 1);
    EXPECT_TRUE(answer.showsLastLine);
    // The height stays 0 when the timer never saw a box, and the comparison with the screen would
    // then pass for nothing.
    EXPECT_GT(answer.height, 0);
    EXPECT_LE(answer.height, screenHeight);
  }
}

// Qt's Open dialog as a user answers it: the chosen path typed, then "Open" (or Enter in the
// field); what the dialog shows afterwards, in case it stays open.
struct OpenDialogAnswer {
  std::optional<QStringList> files;
  QString shownAfterOpen;
};

// Execute blocks while the dialog is open, so a timer plays the user. The first tick types the
// path and confirms it. If that closes the dialog, its files are the answer; if it stays open, the
// next tick notes the folder it shows and cancels it.
OpenDialogAnswer ChooseInQtDialog(bool foldersChosen, const QString& path, bool pressEnter = false) {
  OpenDialogAnswer answer;
  int step = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // The cast gives null when no modal window is open and also when it is not a file dialog.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (step++ == 0) {
      // This is the name Qt gives the field in its own dialog, so the search works with that one
      // and not with the dialog of a desktop.
      auto* typed = dialog->findChild<QLineEdit*>("fileNameEdit");
      typed->setFocus();
      typed->setText(path);
      if (pressEnter)
        QTest::keyClick(typed, Qt::Key_Return);
      else
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    } else {
      answer.shownAfterOpen = dialog->directory().path();
      dialog->reject();
    }
  });
  watch.start(20);
  TComponent owner(nullptr);
  TOpenDialog open(&owner, nullptr);
  open.SetFoldersChosen(foldersChosen);
  // After a cancelled dialog, files stays unset, which is different from an empty list.
  if (open.Execute()) answer.files = open.Files();
  return answer;
}

TEST(OpenDialog, GivesAChosenFolderOnlyWhenFoldersAreChosen) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir("Letters"));
  const QString letters = QDir(folder.path()).filePath("Letters");

  const OpenDialogAnswer withFolders = ChooseInQtDialog(true, letters);
  // An unset answer is not equal to any list, so this also proves that the dialog was accepted.
  EXPECT_EQ(withFolders.files, QStringList{letters});

  const OpenDialogAnswer filesOnly = ChooseInQtDialog(false, letters);
  EXPECT_FALSE(filesOnly.files) << "Open on a folder shows what it holds";
  EXPECT_EQ(filesOnly.shownAfterOpen, letters);

  // Enter in the field and the Open button differ: the button can return the folder itself, while
  // Enter steps into it in both modes.
  for (const bool foldersChosen : {true, false}) {
    const OpenDialogAnswer entered = ChooseInQtDialog(foldersChosen, letters, true);
    EXPECT_FALSE(entered.files) << "Enter on a typed folder opens it, folders chosen or not: " << foldersChosen;
    EXPECT_EQ(entered.shownAfterOpen, letters);
  }
}

// A window with one text field and a drop component watching it. The field matters because it
// accepts drops itself, as text, so the tests show which of the two gets a drop.
class DropTest : public ::testing::Test {
 protected:
  DropTest() : drops_(&owner_, &window_) {
    auto* layout = new QVBoxLayout(&window_);
    // The layout makes the window the parent of the field, and the window deletes it.
    layout->addWidget(edit_);
    drops_.SetOnDropFiles(TNotifyEvent::FromFunction([this](TObject* sender) {
      EXPECT_EQ(sender, &drops_);
      // One entry is added for each event, so the length of received_ tells how often the
      // component reported.
      received_.push_back(drops_.Files());
    }));
  }

  // Sends a drag that enters the edit and is dropped there; true when something took it.
  bool DropOnEdit(const QMimeData& data) {
    // The events go to the field and not to the window, as they do when the pointer is over a
    // child control. The component has to catch them before the field does.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_, &drop);
    return drop.isAccepted();
  }

  // drops_ is built with pointers to the owner and the window, so both are declared before it.
  // Members are destroyed in reverse order, so it is also gone before they are.
  TComponent owner_{nullptr};
  QWidget window_;
  QLineEdit* edit_ = new QLineEdit;
  TFormDropFiles drops_;
  std::vector<QStringList> received_;
};

TEST_F(DropTest, HandsOverFilesAndFoldersAsLocalPathsOncePerDropInTheGivenOrder) {
  QMimeData data;
  // The web address in the middle has no local path. It is left out, and the entries around it
  // keep their order.
  data.setUrls({QUrl::fromLocalFile("/data/b.doc"), QUrl("https://example.org/page"),
                QUrl::fromLocalFile("/data/folder"), QUrl::fromLocalFile("/data/a.xls")});
  ASSERT_TRUE(DropOnEdit(data));
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0], (QStringList{"/data/b.doc", "/data/folder", "/data/a.xls"}));
  EXPECT_EQ(edit_->text(), QString()) << "the edit must not take the dropped paths as text";
}

TEST_F(DropTest, LeavesDropsWithoutLocalFilesToTheControls) {
  QMimeData text;
  text.setText("typed words");
  DropOnEdit(text);
  EXPECT_EQ(edit_->text(), "typed words") << "a text drop belongs to the edit";
  QMimeData web;
  web.setUrls({QUrl("https://example.org/page")});
  DropOnEdit(web);
  // Neither the text nor the web address may cause an event, not even one with an empty list.
  EXPECT_TRUE(received_.empty());
}

TEST_F(DropTest, WatchesOnlyItsOwnWindow) {
  QWidget other;
  QLineEdit* otherEdit = new QLineEdit(&other);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/data/a.doc")});
  // The drop holds a local file, which the component would report in its own window. Only the
  // window is different here.
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(otherEdit, &drop);
  EXPECT_TRUE(received_.empty());
}

}  // namespace
}  // namespace quorvane
