// The window's rename-list commands: adding documents, clearing, generating the new names,
// renaming and undoing the last rename. The work itself is done by the naming commands over the
// list view's rows and by the journal.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/list_view_rows.h"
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
#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "summary/summary_reader.h"

namespace quorvane {
namespace {

// Every read goes through the program-wide record, which so describes the document read last.
TDocumentVerdict ReadDocument(const std::string& path, TSummaryInformation& info) {
  const TDocumentVerdict verdict = ReadDocumentProperties(path, *SummaryInfo);
  info.Assign(*SummaryInfo);
  return verdict;
}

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
  TListViewRows rows(*lvFiles);
  AddDocuments(rows, documents, ReadDocument);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  if (OpenDialog1->Execute()) AddDocumentPaths(OpenDialog1->Files());
}

void TForm1::pDropFilesDropFiles(TObject* /*Sender*/) { AddDocumentPaths(pDropFiles->Files()); }

void TForm1::Button4Click(TObject* /*Sender*/) { lvFiles->Items().Clear(); }

void TForm1::Button3Click(TObject* /*Sender*/) {
  TWaitCursor wait;
  TListViewRows rows(*lvFiles);
  GenerateNewNames(rows, NamingSettings(), ReadDocument, FileExists);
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
  const TRenameReport report = RenameAll(
      rows,
      [this](const TRenameFailure& failure) {
        ShowMessage(QString::fromStdString(RenameFailureMessage(failure)), this);
      },
      journal.get());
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
  if (report.markedUndone) SetUndoJournal("");
}

void TForm1::SetUndoJournal(const std::string& path) {
  undoJournal_ = path;
  btUndoRename->Button()->setEnabled(!path.empty());
}

}  // namespace quorvane
