#include "controls/open_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "controls/replaceable_function.h"

namespace quorvane {
namespace {

// Qt's dialog for existing files answers "Open" on a folder by showing what the folder holds; with
// `foldersToo` this one takes the folder, with the files chosen beside it. Only Qt's own widgets
// can be told so, not a desktop's native dialog.
class TOpenFileDialog : public QFileDialog {
 public:
  TOpenFileDialog(QWidget* owner, bool foldersToo) : QFileDialog(owner), foldersToo_(foldersToo) {
    if (foldersToo_) setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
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
