#pragma once
// The Open dialog: several existing files at once, the file-type filters its owner sets, no title of
// its own, and resizable. What the dialog shows goes through one replaceable function, so tests
// supply the answer.
#include <QStringList>
#include <functional>
#include <optional>

#include "controls/component.h"

class QWidget;

namespace quorvane {

// Asks the user for files, offering the name filters given ("Documents (*.doc *.pdf)", the first
// one chosen at the start), and folders too when `foldersToo` is set; the chosen paths in the
// dialog's order, or nothing when cancelled.
using TOpenDialogFunction =
    std::function<std::optional<QStringList>(QWidget* owner, const QStringList& filters, bool foldersToo)>;

// Installs the function behind every Open dialog and returns the one it replaces; an empty
// function brings back the Qt dialog.
TOpenDialogFunction SetOpenDialogFunction(TOpenDialogFunction function);

class TOpenDialog : public TComponent {
 public:
  // The dialog shows over `window`.
  TOpenDialog(TComponent* owner, QWidget* window) : TComponent(owner), window_(window) {}

  // With this set, "Open" on a chosen folder gives the folder instead of showing what it holds
  // (a double click still shows it).
  bool FoldersChosen() const { return foldersChosen_; }
  void SetFoldersChosen(bool foldersChosen) { foldersChosen_ = foldersChosen; }

  // Shows the dialog; true when the user chose OK, Files() then holding the chosen paths.
  bool Execute();
  const QStringList& Files() const { return files_; }

  // The name filters offered, in Qt's form; none offers every file.
  QStringList Filter;

 private:
  QWidget* window_;
  bool foldersChosen_ = false;
  QStringList files_;
};

}  // namespace quorvane
