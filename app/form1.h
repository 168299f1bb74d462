#pragma once
// The main window: the rename list, the two field lists, the naming settings and the command
// buttons. Its controls come from the form description (form1.ui); the window wraps them in the
// controls layer, configures its components and binds the handlers below to their events.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "controls/component.h"
#include "controls/events.h"
#include "controls/object.h"
#include "naming/rename_commands.h"

class QAction;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;

namespace Ui {
class TForm1;
}

namespace quorvane {

class TButton;
class TFormDropFiles;
class TImage;
class TListBox;
class TListLink;
class TListView;
class TOpenDialog;
class TStatusLine;
struct TNamingSettings;

class TForm1 : public QWidget, public TComponent {
 public:
  // Creates the controls and components from the form description, then runs FormCreate.
  explicit TForm1(QWidget* parent = nullptr);
  // Runs FormDestroy, then frees the components and the controls.
  ~TForm1() override;

  // The project's web page, opened by a click on the logo.
  static constexpr const char* kWebAddress = "https://quorvane.example.org/";

  QFrame* Panel4;
  QLabel* Label7;
  TImage* Image1;
  QFrame* Panel1;
  QFrame* Panel3;
  QLabel* Label1;
  TListView* lvFiles;
  QLabel* lblStatus;
  QAction* miRemove;  // "Remove" in the file list's context menu, and its Delete key
  // The context menu of Fields used in Filename: "Or, when empty" with a submenu of labels, each
  // appended to the current item as its next alternative, and "Take apart".
  QAction* miOrWhenEmpty;
  QMenu* pmAlternatives;
  QAction* miTakeApart;
  TButton* Button1;
  TButton* Button4;
  QGroupBox* GroupBox1;
  QLabel* Label2;
  TListBox* lbFields;
  TButton* btMovelr;
  TButton* btMoverl;
  QLabel* Label3;
  TListBox* lbFilenameFields;
  QLabel* Label4;
  QLineEdit* edPrefix;
  QLabel* Label5;
  QLineEdit* edSuffix;
  QLabel* Label6;
  QLineEdit* edDelimiter;
  QCheckBox* cbAuto;
  QCheckBox* cbNumberWhenTaken;  // "Number only names that are taken", only while cbAuto is on
  QCheckBox* cbIsoDates;
  QLabel* Label8;
  QSpinBox* seMaxLength;  // "Shorten names to N characters", 0 for no limit
  QLabel* Label9;
  QCheckBox* cbReadScans;     // "Read scanned pages (slower)"
  QCheckBox* cbFolders;       // "Add the documents in folders"
  QCheckBox* cbKeepUnnamed;   // "Keep the name when no field has a value"
  QCheckBox* cbPlaceholders;  // "Pass over placeholder values"
  QFrame* Panel2;
  TButton* Button3;
  TButton* btRename;
  TButton* btUndoRename;
  TButton* Button2;
  TFormDropFiles* pDropFiles;
  TListLink* ListLink1;
  TOpenDialog* OpenDialog1;
  TStatusLine* StatusLine;  // says what the last command did, in lblStatus

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void Button1Click(TObject* Sender);  // "Add.."
  void pDropFilesDropFiles(TObject* Sender);
  void Button4Click(TObject* Sender);  // "Clear"
  void Button3Click(TObject* Sender);  // "Generate New Filenames"
  void btRenameClick(TObject* Sender);
  void btUndoRenameClick(TObject* Sender);  // also Ctrl+Z
  void Button2Click(TObject* Sender);       // "Close"
  void Image1Click(TObject* Sender);
  void miRemoveClick(TObject* Sender);
  void FormClose(TObject* Sender);
  // Dragging a label within Fields used in Filename reorders the labels; drags between the two
  // lists go on to ListLink1.
  void lbFilenameFieldsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void lbFilenameFieldsDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  // The current item of Fields used in Filename gets `label` as its last alternative.
  void miAlternativeClick(const std::string& label);
  // The current item of Fields used in Filename becomes one item per label.
  void miTakeApartClick(TObject* Sender);
  // After a move between the field lists: an item with alternatives in Available Fields gives its
  // labels back.
  void ListLink1Modified(TObject* Sender);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateComponents();
  void ArrangeControls();
  void SetFonts();
  void SetColours();
  void BindEvents();
  void AddDocumentPaths(const QStringList& paths);
  void CreateFieldMenu();
  // Fills the submenu with the labels the current item does not hold yet.
  void FillAlternatives();
  void UpdateFieldMenu();
  TNamingSettings NamingSettings() const;
  // Marks the rows whose new name is taken and returns how many there are.
  std::size_t MarkTakenNames();
  // The journal of the last "Rename" that moved a document, until it is undone, and its moves.
  void SetUndoJournal(const std::string& path, std::vector<TMovedDocument> moved = {});
  // Gives the rows of the documents that are back under their old names those names.
  void RestoreRowNames();

  // The naming settings, the chosen fields and the window's place, kept between runs.
  void RestoreSettings();
  void SaveSettings() const;

  std::unique_ptr<Ui::TForm1> form_;
  std::string undoJournal_;
  std::vector<TMovedDocument> undoMoves_;
  std::unique_ptr<TStatusLine> statusLine_;
  // ListLink1's drag handlers on lbFilenameFields; the window's own handlers pass drags between the
  // two lists on to them.
  TDragOverEvent linkDragOver_;
  TDragDropEvent linkDragDrop_;
};

}  // namespace quorvane
