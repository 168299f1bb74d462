#include "controls/open_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "controls/replaceable_function.h"

namespace quorvane {
namespace {

// Qt's dialog for existing files answers "Open" on a folder by showing what the folder holds; with
// `foldersToo` this one takes the folder, with the files chosen beside it, while Enter on a
// folder's path typed in the file-name field still opens that folder, as it does everywhere else.
// Only Qt's own widgets can be told so, not a desktop's native dialog.
class TOpenFileDialog : public QFileDialog {
 public:
  TOpenFileDialog(QWidget* owner, bool foldersToo) : QFileDialog(owner), foldersToo_(foldersToo) {
    if (foldersToo_) setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    if (auto* typed = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); typed && foldersToo_)
      typed->installEventFilter(this);
  }

 protected:
  void accept() override {
    const QStringList chosen = foldersToo_ ? selectedFiles() : QStringList();
    const auto isFolder = [](const QString& path) { return QFileInfo(path).isDir(); };
    const auto exists = [](const QString& path) { return QFileInfo::exists(path); };
    // Anything missing is Qt's to report.
    if (std::any_of(chosen.begin(), chosen.end(), isFolder) && std::all_of(chosen.begin(), chosen.end(), exists))
      QDialog::accept();
    else
      QFileDialog::accept();
  }

  // Enter in the file-name field, before the field and the dialog's Open button see it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* typed = qobject_cast<QLineEdit*>(watched);
    if (!typed || event->type() != QEvent::KeyPress) return QFileDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || typed->text().isEmpty())
      return QFileDialog::eventFilter(watched, event);
    const QString path = directory().absoluteFilePath(typed->text());
    if (!QFileInfo(path).isDir()) return QFileDialog::eventFilter(watched, event);
    setDirectory(path);
    typed->clear();
    return true;
  }

 private:
  bool foldersToo_;
};

std::optional<QStringList> AskWithQtDialog(QWidget* owner, const QStringList& filters, bool foldersToo) {
  TOpenFileDialog dialog(owner, foldersToo);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles();
}

TReplaceableFunction<std::optional<QStringList>(QWidget*, const QStringList&, bool)>& CurrentFunction() {
  static TReplaceableFunction<std::optional<QStringList>(QWidget*, const QStringList&, bool)> function(AskWithQtDialog);
  return function;
}

}  // namespace

TOpenDialogFunction SetOpenDialogFunction(TOpenDialogFunction function) {
  return CurrentFunction().Replace(std::move(function));
}

bool TOpenDialog::Execute() {
  std::optional<QStringList> chosen = CurrentFunction()(window_, Filter, foldersChosen_);
  if (!chosen) return false;
  files_ = std::move(*chosen);
  return true;
}

}  // namespace quorvane
