// The desktop services of the Qt layer: the error box's text, and the drop component's hand-over of
// dropped files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/component.h"
#include "controls/form_drop_files.h"
#include "controls/message_box.h"

namespace quorvane {
namespace {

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
    return 2;
  });
  QCoreApplication::setApplicationName("Quorvane");
  ShowErrorBox("Could not open the storage");
  ShowMessage("Could not rename file:/tmp/a.doc");
  EXPECT_EQ(ShowChoice("Go on?", {"Skip", "Skip All", "Stop"}), 2) << "the index of the button pressed";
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

class DropTest : public ::testing::Test {
 protected:
  DropTest() : drops_(&owner_, &window_) {
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(edit_);
    drops_.SetOnDropFiles(TNotifyEvent::FromFunction([this](TObject* sender) {
      EXPECT_EQ(sender, &drops_);
      received_.push_back(drops_.Files());
    }));
  }

  // Sends a drag that enters the edit and is dropped there; true when something took it.
  bool DropOnEdit(const QMimeData& data) {
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_, &drop);
    return drop.isAccepted();
  }

  TComponent owner_{nullptr};
  QWidget window_;
  QLineEdit* edit_ = new QLineEdit;
  TFormDropFiles drops_;
  std::vector<QStringList> received_;
};

TEST_F(DropTest, HandsOverFilesAndFoldersAsLocalPathsOncePerDropInTheGivenOrder) {
  QMimeData data;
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
  EXPECT_TRUE(received_.empty());
}

TEST_F(DropTest, WatchesOnlyItsOwnWindow) {
  QWidget other;
  QLineEdit* otherEdit = new QLineEdit(&other);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/data/a.doc")});
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(otherEdit, &drop);
  EXPECT_TRUE(received_.empty());
}

}  // namespace
}  // namespace quorvane
