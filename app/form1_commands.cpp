// The window's rename-list commands: adding documents, clearing, generating the new names,
// renaming and undoing the last rename. The work itself is done by the naming commands over the
// list view's rows and by the journal.
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/list_view_rows.h"
#include "app/status_line.h"
#include "app/status_texts.h"
#include "controls/button.h"
#include "controls/form_drop_files.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "controls/message_box.h"
#include "controls/open_dialog.h"
#include "controls/wait_cursor.h"
#include "journal/journal_folder.h"
#include "journal/journal_writer.h"
#include "journal/undo.h"
#include "naming/heading_field.h"
#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "storage/storage_error.h"
#include "summary/summary_reader.h"

namespace quorvane {
namespace {

// Every read goes through the program-wide record, which so describes the document read last.
// A storage error names the document it came from, on a line of its own above the reason.
TDocumentVerdict ReadDocument(const std::string& path, TSummaryInformation& info) {
  try {
    const TDocumentVerdict verdict = ReadDocumentProperties(path, *SummaryInfo);
    info.Assign(*SummaryInfo);
    return verdict;
  } catch (const EStorageError& error) {
    throw EStorageError(error.Code(), path + "\n" + error.what());
  }
}

// When a command ends, however it ends, "Path" and "Original Filename" take the width of their
// widest text, but no more than a third of the list, and never less than their headers need.
class TColumnsFit {
 public:
  explicit TColumnsFit(TListView& view) : view_(view) {}
  ~TColumnsFit() {
    auto* tree = static_cast<QTreeWidget*>(view_.Widget());
    if (!tree) return;
    const int most = tree->viewport()->width() / 3;
    for (const int column : {0, 1}) {
      const int header = tree->header()->sectionSizeHint(column);
      const int contents = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(column);  // public there
      tree->header()->resizeSection(column, std::max(header, std::min(contents, most)));
    }
  }
  TColumnsFit(const TColumnsFit&) = delete;
  TColumnsFit& operator=(const TColumnsFit&) = delete;

 private:
  TListView& view_;
};

}  // namespace

TNamingSettings TForm1::NamingSettings() const {
  TNamingSettings settings;
  settings.Prefix = edPrefix->text().toStdString();
  settings.Suffix = edSuffix->text().toStdString();
  settings.Delimiter = edDelimiter->text().toStdString();
  settings.AutoIncrement = cbAuto->isChecked();
  settings.IsoDates = cbIsoDates->isChecked();
  const TListBoxStrings& chosen = lbFilenameFields->Items();
  for (int i = 0; i < chosen.Count(); ++i) settings.Labels.push_back(chosen.Strings(i));
  return settings;
}

void TForm1::AddDocumentPaths(const QStringList& paths) {
  std::vector<std::string> documents;
  documents.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& path : paths) documents.push_back(QFile::encodeName(path).toStdString());
  TWaitCursor wait;
  const TColumnsFit fit(*lvFiles);
  TListViewRows rows(*lvFiles);
  const TStatusProgress progress(*StatusLine, QStringLiteral("Reading"));
  StatusLine->Show(AddedText(AddDocuments(rows, documents, ReadDocument, progress.Handler())));
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  if (OpenDialog1->Execute()) AddDocumentPaths(OpenDialog1->Files());
}

void TForm1::pDropFilesDropFiles(TObject* /*Sender*/) { AddDocumentPaths(pDropFiles->Files()); }

void TForm1::Button4Click(TObject* /*Sender*/) {
  const TColumnsFit fit(*lvFiles);
  lvFiles->Items().Clear();
  StatusLine->Show(QString());
}

void TForm1::miRemoveClick(TObject* /*Sender*/) {
  const TColumnsFit fit(*lvFiles);
  StatusLine->Show(RemovedText(static_cast<std::size_t>(lvFiles->DeleteSelected())));
}

void TForm1::Button3Click(TObject* /*Sender*/) {
  TWaitCursor wait;
  const TColumnsFit fit(*lvFiles);
  TListViewRows rows(*lvFiles);
  const TStatusProgress progress(*StatusLine, QStringLiteral("Reading"));
  const TNamingSettings settings = NamingSettings();
  const std::size_t named =
      GenerateNewNames(rows, settings, WithHeadingWhenUsed(settings, ReadDocument), FileExists, progress.Handler());
  StatusLine->Show(NamedText(named, rows.Count()));
}

void TForm1::btRenameClick(TObject* /*Sender*/) {
  TWaitCursor wait;
  std::string error;
  const std::string folder = JournalFolder(error);
  const auto journal = folder.empty() ? nullptr : TJournalWriter::Create(folder, error);
  if (!journal) {
    ShowErrorBox(QString::fromStdString("Renaming did not start: " + error), this);
    return;
  }
  TListViewRows rows(*lvFiles);
  const TStatusProgress progress(*StatusLine, QStringLiteral("Renaming"));
  const TRenameReport report = RenameAll(
      rows,
      [this](const TRenameFailure& failure) {
        ShowMessage(QString::fromStdString(RenameFailureMessage(failure)), this);
      },
      journal.get(), progress.Handler());
  StatusLine->Show(RenamedText(report.renamed, report.failed));
  if (report.renamed > 0) SetUndoJournal(journal->Path());
  if (!report.journalError.empty())
    ShowErrorBox(QString::fromStdString("Renaming stopped: " + report.journalError), this);
}

void TForm1::btUndoRenameClick(TObject* /*Sender*/) {
  TWaitCursor wait;
  const TUndoReport report = UndoJournal(undoJournal_);
  if (!report.unreadable.empty()) {
    ShowErrorBox(QString::fromStdString("Cannot read the journal " + report.unreadable), this);
    return;
  }
  for (const TDamagedLine& line : report.damaged) {
    ShowMessage(QString::fromStdString("The journal " + undoJournal_ + " is damaged at line " +
                                       std::to_string(line.line) + ": " + line.why),
                this);
  }
  for (const TUndoFailure& failure : report.failures)
    ShowMessage(QString::fromStdString(UndoFailureMessage(failure)), this);
  if (!report.markError.empty()) ShowErrorBox(QString::fromStdString(report.markError), this);
  StatusLine->Show(RestoredText(report.restored, report.failures.size()));
  if (report.markedUndone) SetUndoJournal("");
}

void TForm1::SetUndoJournal(const std::string& path) {
  undoJournal_ = path;
  btUndoRename->Button()->setEnabled(!path.empty());
}

}  // namespace quorvane
