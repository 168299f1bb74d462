#pragma once
// The real main window, shown off screen, with the desktop's services replaced: message boxes are
// recorded (and answered with the test's answers, else with their first button), the Open dialog gives what the test
// chose and the browser is never started.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "controls/message_box.h"

namespace quorvane {
class TButton;
class TListBox;
}  // namespace quorvane

namespace quorvane::test {

// Clicks the button with the mouse.
void Click(TButton* button);
// The whole content of a file; empty when it cannot be read.
QByteArray Contents(const QString& path);
// The labels a list box shows, first to last.
std::vector<std::string> Labels(const TListBox& list);

// One row of the rename list: Path, Original Filename, New Filename.
using RowTexts = std::vector<std::string>;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closing the window saves its settings, opening one reads them.
  void CloseWindow();
  void OpenWindow();
  void ReopenWindow();
  // Where this test's settings are kept, away from the user's own.
  QString SettingsFolder() const { return settings_.path(); }

  // The rows of lvFiles as texts.
  std::vector<RowTexts> Rows() const;
  // Moves these labels from Available Fields to Fields used in Filename with ">".
  void ChooseFields(const std::vector<std::string>& labels);
  // Adds the paths through the Open dialog, as a user choosing them and pressing OK.
  void AddThroughDialog(const QStringList& paths);
  // Drops the paths (as the desktop's file URLs) on the given control of the window.
  void DropOn(QWidget* target, const QStringList& paths);

  // A path in the test's own temporary folder.
  QString PathOf(const QString& name) const { return folder_.filePath(name); }
  // The folder that stands for XDG_STATE_HOME while the test runs; the journals go below it.
  QString StateHome() const { return state_.path(); }
  std::string Folder() const;
  // Writes a compound document whose summary stream holds this title (and author, when given).
  QString WriteDocument(const QString& name, const std::string& title, const std::string& author = "") const;
  // Writes a compound file whose header names a sector size no reader can follow: reading it raises
  // the storage error.
  QString WriteBrokenDocument(const QString& name) const;
  // Writes a file of plain bytes.
  QString WritePlainFile(const QString& name, const QByteArray& bytes) const;

  std::unique_ptr<TForm1> form;
  std::vector<TMessageBoxRequest> boxes;
  // The buttons the next boxes are answered with, by index, first to last; then the first button.
  std::vector<int> boxAnswers;
  std::optional<QStringList> dialogAnswer;
  QStringList dialogFilters;  // what the last Open dialog offered
  // Whether the last Open dialog let the user choose folders too.
  bool dialogFoldersToo = false;
  std::vector<QUrl> openedUrls;
  std::vector<Qt::CursorShape> cursorsAtBox;

 private:
  QTemporaryDir folder_;
  QTemporaryDir state_;
  QByteArray savedStateHome_;
  QTemporaryDir settings_;
};

}  // namespace quorvane::test
