#include "controls/open_dialog.h"

#include <QFileDialog>

#include "controls/replaceable_function.h"

namespace quorvane {
namespace {

std::optional<QStringList> AskWithQtDialog(QWidget* owner, const QStringList& filters) {
  QFileDialog dialog(owner);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles();
}

TReplaceableFunction<std::optional<QStringList>(QWidget*, const QStringList&)>& CurrentFunction() {
  static TReplaceableFunction<std::optional<QStringList>(QWidget*, const QStringList&)> function(AskWithQtDialog);
  return function;
}

}  // namespace

TOpenDialogFunction SetOpenDialogFunction(TOpenDialogFunction function) {
  return CurrentFunction().Replace(std::move(function));
}

bool TOpenDialog::Execute() {
  std::optional<QStringList> chosen = CurrentFunction()(window_, Filter);
  if (!chosen) return false;
  files_ = std::move(*chosen);
  return true;
}

}  // namespace quorvane
