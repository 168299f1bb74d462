/*
 * Runs the real main window for tests, with its contacts to the desktop replaced by recorders and
 * prepared answers. SetUp first points the journals and settings at temporary folders and installs
 * the replacements for message boxes, the Open dialog and the browser, and builds the window last,
 * so that it finds them in place. The helpers work that window through mouse clicks and drag
 * events, write documents into the test's folder and read the lists back as texts. TearDown
 * destroys the window before it removes the replacements, which hold a pointer to the fixture.
 */
#include "tests/app/window_fixture.h"

#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSettings>
#include <QTest>

#include "app/start_up.h"
#include "controls/button.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "controls/open_dialog.h"
#include "controls/url_opener.h"
#include "tests/support/compound_file_writer.h"
#include "tests/support/property_set_builder.h"
#include "tests/support/summary_document.h"

namespace quorvane::test {

void Click(TButton* button) { QTest::mouseClick(button->Button(), Qt::LeftButton); }

std::vector<std::string> Labels(const TListBox& list) {
  std::vector<std::string> labels;
  for (int i = 0; i < list.Items().Count(); ++i) labels.push_back(list.Items().Strings(i));
  return labels;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  // A missing file and an empty one give the same result, so a test that must tell them apart also
  // asks whether the file exists.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WindowTest::SetUp() {
  ASSERT_TRUE(folder_.isValid());
  ASSERT_TRUE(state_.isValid());
  // Renaming writes journals: never into the real home.
  savedStateHome_ = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
  ASSERT_TRUE(settings_.isValid());
  // Each test starts from no settings at all.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
  // QSettings::setPath does not affect QSettings objects that already exist, so it has to come
  // before the application and the window are set up.
  InitialiseApplication();
  SetMessageBoxFunction([this](const TMessageBoxRequest& request) {
    boxes.push_back(request);
    // There is no override cursor unless the application has set one, for example a wait cursor.
    // The arrow is recorded then, so cursorsAtBox keeps one entry for each entry in boxes.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    cursorsAtBox.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
    // With boxAnswers {2, 1} the first box gets 2, the second 1 and any later one 0.
    if (boxAnswers.empty()) return 0;
    const int answer = boxAnswers.front();
    boxAnswers.erase(boxAnswers.begin());
    return answer;
  });
  SetOpenDialogFunction([this](QWidget*, const QStringList& filters, bool foldersToo) {
    dialogFilters = filters;
    dialogFoldersToo = foldersToo;
    // Unlike the box answers this one is not used up: each opening of the dialog gets it until the
    // test sets another.
    return dialogAnswer;
  });
  SetUrlOpener([this](const QUrl& url) { openedUrls.push_back(url); });
  OpenWindow();
}

void WindowTest::OpenWindow() {
  form = std::make_unique<TForm1>();
  form->show();
  // A failure here leaves just this function. SetUp calls it last, so GoogleTest then skips the
  // test body, but a test that reopens the window itself carries on.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void WindowTest::CloseWindow() {
  // close() comes first so that the window goes through its closing steps, where the settings are
  // saved. TearDown destroys it without them.
  form->close();
  form.reset();
}

void WindowTest::ReopenWindow() {
  CloseWindow();
  OpenWindow();
}

void WindowTest::TearDown() {
  form.reset();
  // qgetenv gives a null array for a variable that is not set and an empty one for a variable set
  // to nothing, so the environment gets back exactly what it had.
  savedStateHome_.isNull() ? qunsetenv("XDG_STATE_HOME") : qputenv("XDG_STATE_HOME", savedStateHome_);
  SetMessageBoxFunction(nullptr);
  SetOpenDialogFunction(nullptr);
  SetUrlOpener(nullptr);
}

std::vector<RowTexts> WindowTest::Rows() const {
  std::vector<RowTexts> rows;
  const TListItems& items = form->lvFiles->Items();
  for (int i = 0; i < items.Count(); ++i) {
    const TListItem* item = items.Item(i);
    rows.push_back({item->Caption(), item->SubItem(0), item->SubItem(1)});
  }
  return rows;
}

void WindowTest::ChooseFields(const std::vector<std::string>& labels) {
  TListBox& fields = *form->lbFields;
  // A selection left from before would be moved along with the wanted labels.
  for (int i = 0; i < fields.Items().Count(); ++i) fields.SetSelected(i, false);
  for (const std::string& label : labels) {
    for (int i = 0; i < fields.Items().Count(); ++i) {
      // A label that is not in the list selects nothing and raises no failure here.
      if (fields.Items().Strings(i) == label) fields.SetSelected(i, true);
    }
  }
  QTest::mouseClick(form->btMovelr->Button(), Qt::LeftButton);
}

void WindowTest::AddThroughDialog(const QStringList& paths) {
  // The click opens the dialog and takes its answer at once, so the answer has to be set first.
  dialogAnswer = paths;
  QTest::mouseClick(form->Button1->Button(), Qt::LeftButton);
}

void WindowTest::DropOn(QWidget* target, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  data.setUrls(urls);
  const QPointF centre = QRectF(target->rect()).center();
  QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted()) << "the window refused the drag";
  QDropEvent drop(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  ASSERT_TRUE(drop.isAccepted()) << "the window refused the drop";
}

// The slash at the end matches the text in the Path column.
std::string WindowTest::Folder() const { return QFile::encodeName(folder_.path()).toStdString() + "/"; }

QString WindowTest::WriteDocument(const QString& name, const std::string& title, const std::string& author) const {
  return WritePlainFile(name, QByteArray::fromStdString(SummaryDocument(title, author)));
}

QString WindowTest::WriteBrokenDocument(const QString& name) const {
  TCompoundFileWriter writer;
  writer.AddStream(u"\x05SummaryInformation", PropertySetBuilder().Add(2, TypedLpstr("Broken")).Build());
  TCompoundFile file = writer.Build();
  // The sector size is two to the power of this field, so 20 asks for sectors of 1,048,576 bytes,
  // where the format knows 9 (512) and 12 (4096). It is patched after Build so that the rest of
  // the file stays well formed.
  file.PutU16(30, 20);  // sector shift
  return WritePlainFile(
      name, QByteArray(reinterpret_cast<const char*>(file.bytes.data()), static_cast<qsizetype>(file.bytes.size())));
}

QString WindowTest::WritePlainFile(const QString& name, const QByteArray& bytes) const {
  const QString path = PathOf(name);
  QFile file(path);
  // EXPECT and not ASSERT, because ASSERT can stand only in a function that returns void. Opening
  // for writing empties a file that already exists, so a test can replace one by writing it again.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  return path;
}

}  // namespace quorvane::test
