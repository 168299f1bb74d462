// The window's rename-list commands: adding documents, clearing, generating the new names,
// renaming and undoing the last rename. The work itself is done by the naming commands over the
// list view's rows and by the journal.
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <iterator>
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
#include "platform/folder_listing.h"
#include "platform/ordered_work.h"
#include "summary/summary_reader.h"

namespace quorvane {
namespace {

// Every read goes through the program-wide record, which so describes the document read last. A
// storage error goes to the command, which lists the document among those it could not read.
TDocumentVerdict ReadDocument(const std::string& path, TSummaryInformation& info) {
  const TDocumentVerdict verdict = ReadDocumentProperties(path, *SummaryInfo);
  // The copy is made whatever the verdict, so the caller's record and the program-wide one agree
  // after each read. An exception from the read leaves before this line, and info then keeps what
  // it had.
  info.Assign(*SummaryInfo);
  return verdict;
}

// The answers of the rename failure box, in the order of its buttons.
const QStringList kFailureButtons = {QStringLiteral("Skip"), QStringLiteral("Skip All"), QStringLiteral("Stop")};
// The button index picks the answer here, so this array and kFailureButtons must keep the same
// order and length.
constexpr TFailureAnswer kFailureAnswers[] = {TFailureAnswer::Skip, TFailureAnswer::SkipAll, TFailureAnswer::Stop};

TFailureAnswer AskAboutFailure(const TRenameFailure& failure, QWidget* owner) {
  const int pressed = ShowChoice(QString::fromStdString(RenameFailureMessage(failure)), kFailureButtons, owner);
  // Indexes 0, 1 and 2 give Skip, Skip All and Stop. A result outside that range, such as -1,
  // counts as Skip, so only this one document is passed over and the renaming goes on.
  return pressed >= 0 && pressed < static_cast<int>(std::size(kFailureAnswers))
             ? kFailureAnswers[static_cast<std::size_t>(pressed)]
             : TFailureAnswer::Skip;
}

// True when some row has no new name yet.
bool AnyRowUnnamed(const TRenameRows& rows) {
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    if (rows.NewFilename(row).empty()) return true;
  }
  // An empty list also ends here: with no rows, none is unnamed.
  return false;
}

// When a command ends, however it ends, "Path" and "Original Filename" take the width of their
// widest text, but no more than a third of the list, and never less than their headers need.
class TColumnsFit {
 public:
  // Holds a reference only, so the view must outlive this object. Commands declare it before their
  // work, because the widths are measured in the destructor, when the rows have their final texts.
  explicit TColumnsFit(TListView& view) : view_(view) {}
  ~TColumnsFit() {
    auto* tree = static_cast<QTreeWidget*>(view_.Widget());
    if (!tree) return;
    const int most = tree->viewport()->width() / 3;
    for (const int column : {0, 1}) {
      const int header = tree->header()->sectionSizeHint(column);
      // QTreeView makes this function protected, hence the call through the base class; being
      // virtual, it still runs the tree's own version.
      const int contents = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(column);  // public there
      // With a viewport 600 wide, most is 200: contents of 350 give 200, and contents of 50 under
      // a header of 80 give 80. A header of 220 wins over the limit and gives 220.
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
  // Turning cbAuto off disables this box but leaves its tick, so this can be true while
  // AutoIncrement is false.
  settings.NumberWhenTaken = cbNumberWhenTaken->isChecked();
  settings.IsoDates = cbIsoDates->isChecked();
  // The cast needs a value that is not negative; 0 passes through as no limit.
  settings.MaxLength = static_cast<std::size_t>(seMaxLength->value());
  settings.KeepUnnamed = cbKeepUnnamed->isChecked();
  settings.PassOverPlaceholders = cbPlaceholders->isChecked();
  const TListBoxStrings& chosen = lbFilenameFields->Items();
  // Labels follow the order of the list. An item of alternatives goes in whole, as one text such
  // as "Title | Heading".
  for (int i = 0; i < chosen.Count(); ++i) settings.Labels.push_back(chosen.Strings(i));
  return settings;
}

void TForm1::AddDocumentPaths(const QStringList& paths) {
  std::vector<std::string> given;
  given.reserve(static_cast<std::size_t>(paths.size()));
  // Absolute, so that the rows of one folder share its spelling, whatever the command line said.
  for (const QString& path : paths) given.push_back(AbsolutePath(QFile::encodeName(path).toStdString()));
  TWaitCursor wait;
  const TColumnsFit fit(*lvFiles);
  TListViewRows rows(*lvFiles);
  std::vector<std::string> documents;
  std::vector<TUnreadable> unlisted;
  // A path that could not be listed is set aside with its error instead of ending the command, and
  // the remaining paths are still added.
  for (TListedPath& listed : ListPaths(given, cbFolders->isChecked())) {
    if (listed.listingError)
      unlisted.push_back({listed.path, *listed.listingError});
    else
      documents.push_back(std::move(listed.path));
  }
  TAddReport report;
  {
    const TStatusProgress progress(*StatusLine, QStringLiteral("Reading"));
    report = AddDocuments(rows, documents, ReadDocument, progress.Handler());
  }
  // Listing errors go in front of the reading errors before any text is made, so the status line
  // and the error box both work from the full list.
  report.unreadable.insert(report.unreadable.begin(), unlisted.begin(), unlisted.end());
  StatusLine->Show(AddedText(report), PassedOverDetails(report));
  if (!report.unreadable.empty()) ShowErrorBox(UnreadableBoxText(report.unreadable), this);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  // Set before each Execute, since the check box may have changed since the dialog was last
  // opened.
  OpenDialog1->SetFoldersChosen(cbFolders->isChecked());
  if (OpenDialog1->Execute()) AddDocumentPaths(OpenDialog1->Files());
}

void TForm1::pDropFilesDropFiles(TObject* /*Sender*/) { AddDocumentPaths(pDropFiles->Files()); }

void TForm1::Button4Click(TObject* /*Sender*/) {
  const TColumnsFit fit(*lvFiles);
  // Only the rows go. The undo journal and its moves stay, so the last rename can still be undone
  // with an empty list.
  lvFiles->Items().Clear();
  StatusLine->Show(QString());
}

void TForm1::miRemoveClick(TObject* /*Sender*/) {
  if (!lvFiles->Selected()) return;
  const TColumnsFit fit(*lvFiles);
  StatusLine->Show(RemovedText(static_cast<std::size_t>(lvFiles->DeleteSelected())));
  // Taken names are worked out from the rows as well as the disk, so they are marked again once
  // rows have left.
  MarkTakenNames();
}

void TForm1::Button3Click(TObject* /*Sender*/) {
  TWaitCursor wait;
  const TColumnsFit fit(*lvFiles);
  TGenerateReport report;
  {
    TListViewRows rows(*lvFiles);
    const TStatusProgress progress(*StatusLine, QStringLiteral("Reading"));
    // Taken once, so the choice of reading headings and the naming itself follow the same
    // settings.
    const TNamingSettings settings = NamingSettings();
    THeadingOptions heading;
    heading.readScannedPages = cbReadScans->isChecked();
    // Read on every processor, so not through the program-wide record.
    report = GenerateNewNames(rows, settings,
                              WithHeadingWhenUsed(settings, ReadDocumentProperties, DocumentHeadingReader(heading)),
                              FileExists, progress.Handler(), WorkerCount());
    // Sources are indexed by row. An empty entry leaves that row's note as it is.
    for (std::size_t row = 0; row < report.sources.size(); ++row) {
      if (!report.sources[row].empty()) rows.SetSourcesNote(row, DescribeNameSources(report.sources[row]));
    }
  }
  const std::size_t taken = MarkTakenNames();
  StatusLine->Show(NamedText(report, static_cast<std::size_t>(lvFiles->Items().Count()), taken),
                   UnreadableDetails(report.unreadable));
  if (!report.unreadable.empty()) ShowErrorBox(UnreadableBoxText(report.unreadable), this);
}

std::size_t TForm1::MarkTakenNames() {
  TListViewRows rows(*lvFiles);
  const std::vector<std::string> taken = TakenNewFilenames(rows, FileExists);
  std::size_t count = 0;
  for (std::size_t row = 0; row < taken.size(); ++row) {
    // Set for rows with an empty text too, so a note from an earlier pass is replaced once the
    // name is free. Texts of "", "x" and "" give a count of 1.
    rows.SetTakenNote(row, taken[row]);
    count += taken[row].empty() ? 0 : 1;
  }
  return count;
}

void TForm1::btRenameClick(TObject* /*Sender*/) {
  TWaitCursor wait;
  std::string error;
  const std::string folder = JournalFolder(error);
  // Without a folder no journal is tried, so error still holds the folder's reason. The journal
  // must exist before the first document moves; otherwise the command ends with nothing renamed.
  const auto journal = folder.empty() ? nullptr : TJournalWriter::Create(folder, error);
  if (!journal) {
    ShowErrorBox(QString::fromStdString("Renaming did not start: " + error), this);
    return;
  }
  const TColumnsFit fit(*lvFiles);
  TRenameReport report;
  bool unnamedRows = false;
  {
    TListViewRows rows(*lvFiles);
    const TStatusProgress progress(*StatusLine, QStringLiteral("Renaming"));
    report = RenameAll(
        rows, [this](const TRenameFailure& failure) { return AskAboutFailure(failure, this); }, journal.get(),
        progress.Handler());
    unnamedRows = AnyRowUnnamed(rows);
  }
  MarkTakenNames();
  StatusLine->Show(RenamedText(report, unnamedRows));
  // A run that renamed nothing keeps the earlier journal, so the rename before it can still be
  // undone. This comes after RenamedText because it moves report.moved away, and it happens even
  // when a journal error stopped the run, so the documents already renamed can be put back.
  if (report.renamed > 0) SetUndoJournal(journal->Path(), std::move(report.moved));
  if (!report.journalError.empty())
    ShowErrorBox(QString::fromStdString("Renaming stopped: " + report.journalError), this);
}

void TForm1::btUndoRenameClick(TObject* /*Sender*/) {
  TWaitCursor wait;
  const TColumnsFit fit(*lvFiles);
  // Undone meanwhile, by quorvane-cli undo: the journal bears the undone mark.
  if (!FileExists(undoJournal_) && FileExists(UndoneJournalPath(undoJournal_))) {
    // Must come before SetUndoJournal(""), which empties the moves this needs.
    RestoreRowNames();
    ShowMessage(QStringLiteral("This rename has already been undone"), this);
    SetUndoJournal("");
    return;
  }
  const TUndoReport report = UndoJournal(undoJournal_);
  // Returning here keeps the journal and leaves the button enabled, so the undo can be tried
  // again.
  if (!report.unreadable.empty()) {
    ShowErrorBox(QString::fromStdString("Cannot read the journal " + report.unreadable), this);
    return;
  }
  // Damaged lines, missing parts and failed documents are each reported without ending the
  // command; the rows and the status line are still brought up to date below.
  for (const TDamagedLine& line : report.damaged) {
    const std::string& file = PartFile(report.parts, line.part, undoJournal_);
    ShowMessage(QString::fromStdString("The journal " + file + " is damaged at line " + std::to_string(line.line) +
                                       ": " + line.why),
                this);
  }
  for (const std::string& part : report.missing)
    ShowMessage(QString::fromStdString("A part of the journal is missing: " + part), this);
  for (const TUndoFailure& failure : report.failures)
    ShowMessage(QString::fromStdString(UndoFailureMessage(failure)), this);
  if (!report.markError.empty()) ShowErrorBox(QString::fromStdString(report.markError), this);
  RestoreRowNames();
  StatusLine->Show(RestoredText(report.restored, report.failures.size()));
  // Unless the journal was marked as undone, it and its moves are kept and the button stays
  // enabled for another try.
  if (report.markedUndone) SetUndoJournal("");
}

void TForm1::RestoreRowNames() {
  {
    TListViewRows rows(*lvFiles);
    RestoreOriginalFilenames(rows, undoMoves_, FileExists);
  }
  // Names given back to the rows can change which new names are taken.
  MarkTakenNames();
}

void TForm1::SetUndoJournal(const std::string& path, std::vector<TMovedDocument> moved) {
  undoJournal_ = path;
  undoMoves_ = std::move(moved);
  // Path, moves and button change together here. An empty path, with moves left at their default,
  // forgets the last rename and also turns off Ctrl+Z, which checks this button.
  btUndoRename->Button()->setEnabled(!path.empty());
}

}  // namespace quorvane
