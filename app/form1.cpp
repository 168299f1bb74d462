#include "app/form1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <algorithm>

#include "app/status_line.h"
#include "app/ui_form1.h"
#include "controls/anchors.h"
#include "controls/button.h"
#include "controls/dispatch.h"
#include "controls/form_drop_files.h"
#include "controls/image.h"
#include "controls/item_height.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "controls/open_dialog.h"
#include "controls/url_opener.h"
#include "listlink/list_link.h"
#include "summary/summary_information.h"

// The logo lives in a static library's resources, which must be registered by hand.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

namespace quorvane {

TForm1::TForm1(QWidget* parent) : QWidget(parent), TComponent(nullptr), form_(std::make_unique<Ui::TForm1>()) {
  RegisterResources();
  form_->setupUi(this);
  CreateComponents();
  SetFonts();
  SetColours();
  ArrangeControls();
  BindEvents();
  setMinimumSize(600, 476);
  resize(601, 537);
  move(375, 161);
  FormCreate(this);
}

TForm1::~TForm1() { FormDestroy(this); }

void TForm1::CreateComponents() {
  Panel4 = form_->Panel4;
  Label7 = form_->Label7;
  Image1 = new TImage(this, form_->Image1);
  Panel1 = form_->Panel1;
  Panel3 = form_->Panel3;
  Label1 = form_->Label1;
  lvFiles = new TListView(this, form_->lvFiles);
  lblStatus = form_->lblStatus;
  Button1 = new TButton(this, form_->Button1);
  Button4 = new TButton(this, form_->Button4);
  GroupBox1 = form_->GroupBox1;
  Label2 = form_->Label2;
  lbFields = new TListBox(this, form_->lbFields);
  btMovelr = new TButton(this, form_->btMovelr);
  btMoverl = new TButton(this, form_->btMoverl);
  Label3 = form_->Label3;
  lbFilenameFields = new TListBox(this, form_->lbFilenameFields);
  Label4 = form_->Label4;
  edPrefix = form_->edPrefix;
  Label5 = form_->Label5;
  edSuffix = form_->edSuffix;
  Label6 = form_->Label6;
  edDelimiter = form_->edDelimiter;
  cbAuto = form_->cbAuto;
  cbNumberWhenTaken = form_->cbNumberWhenTaken;
  cbIsoDates = form_->cbIsoDates;
  Label8 = form_->Label8;
  seMaxLength = form_->seMaxLength;
  Label9 = form_->Label9;
  cbReadScans = form_->cbReadScans;
  cbFolders = form_->cbFolders;
  cbKeepUnnamed = form_->cbKeepUnnamed;
  cbPlaceholders = form_->cbPlaceholders;
  Panel2 = form_->Panel2;
  Button3 = new TButton(this, form_->Button3);
  btRename = new TButton(this, form_->btRename);
  btUndoRename = new TButton(this, form_->btUndoRename);
  Button2 = new TButton(this, form_->Button2);
  pDropFiles = new TFormDropFiles(this, this);
  ListLink1 = new TListLink(this);
  OpenDialog1 = new TOpenDialog(this, this);
  // A file's content decides whether it is a document, so every file can be chosen; the first
  // filter shows the documents by their usual names.
  OpenDialog1->Filter = {QStringLiteral("Documents (*.doc *.dot *.xls *.xlt *.ppt *.pot *.pps *.msi *.docx *.docm "
                                        "*.dotx *.dotm *.xlsx *.xlsm *.xltx *.xltm *.pptx *.pptm *.potx *.potm "
                                        "*.ppsx *.ppsm *.odt *.ods *.odp *.odg *.ott *.ots *.otp *.otg *.fodt "
                                        "*.fods *.fodp *.fodg *.pdf)"),
                         QStringLiteral("PDF documents (*.pdf)"), QStringLiteral("All files (*)")};
  statusLine_ = std::make_unique<TStatusLine>(*lblStatus);
  StatusLine = statusLine_.get();

  Image1->SetPicture(QPixmap(QStringLiteral(":/quorvane/logo.bmp")), true);
  lvFiles->SetGridLines(true);
  // Rows leave the list, never the disk, through the context menu or the Delete key.
  miRemove = new QAction(QStringLiteral("Remove"), &lvFiles->Tree());
  miRemove->setShortcut(QKeySequence::Delete);
  miRemove->setShortcutContext(Qt::WidgetShortcut);
  lvFiles->Tree().addAction(miRemove);
  lvFiles->Tree().setContextMenuPolicy(Qt::ActionsContextMenu);
  for (TListBox* list : {lbFields, lbFilenameFields}) {
    list->SetMultiSelect(true);
    SetItemHeight(list->List(), 13);
  }
  // Labels travel between the two field lists by dragging too; a drop moves them through ListLink1.
  lbFields->SetDragMode(dmAutomatic);
  lbFilenameFields->SetDragMode(dmAutomatic);
  CreateFieldMenu();
}

void TForm1::SetFonts() {
  // Where the form's fonts are missing, the nearest narrow sans-serif faces keep the texts within
  // the controls.
  QFont face;
  face.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
  face.setStyleHint(QFont::SansSerif);
  face.setPixelSize(11);
  setFont(face);
  QFont title = face;
  title.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                     QStringLiteral("Helvetica")});
  title.setPixelSize(24);
  title.setBold(true);
  Label7->setFont(title);
  // Labels take the size of their text; the check boxes widen when their text needs more room.
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9}) label->adjustSize();
  lblStatus->setFixedHeight(std::max(lblStatus->height(), lblStatus->sizeHint().height()));
  for (QCheckBox* box : {cbAuto, cbNumberWhenTaken, cbIsoDates, cbReadScans, cbFolders, cbKeepUnnamed, cbPlaceholders})
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
}

void TForm1::SetColours() {
  // White text on the style's own light blue is hard to read; this blue keeps selected lines
  // readable (a contrast of 5.8 to 1) whether the window has the focus or not.
  const QColor highlight(36, 104, 168);
  // Lists may have colours of their own from the platform, which the window's do not override.
  const auto recolour = [&highlight](QWidget* widget) {
    QPalette colours = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      colours.setColor(group, QPalette::Highlight, highlight);
      colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    widget->setPalette(colours);
  };
  recolour(this);
  for (QAbstractItemView* list : findChildren<QAbstractItemView*>()) recolour(list);
  // The options span the whole window, where the style would draw their frame along its very edges
  // and their title flush against its left side: the frame is drawn a little inside, with the
  // title set into its top line.
  GroupBox1->setStyleSheet(QStringLiteral(
      "QGroupBox#GroupBox1 { border: 1px solid palette(mid); border-radius: 3px; margin: 6px 6px 0px 6px; }"
      "QGroupBox#GroupBox1::title { subcontrol-origin: margin; subcontrol-position: top left; left: 12px;"
      " padding: 0px 3px; }"));
}

void TForm1::ArrangeControls() {
  // The anchors keep the distances the controls have in the form description, so they are taken
  // before the panels are aligned to the window's size.
  SetAnchors(Image1->Widget(), akTop | akRight);
  SetAnchors(lvFiles->Widget(), akLeft | akTop | akRight | akBottom);
  SetAnchors(lblStatus, akLeft | akRight | akBottom);
  for (TButton* button : {Button1, Button4, Button3, btRename, btUndoRename, Button2})
    SetAnchors(button->Widget(), akRight | akBottom);
  SetAlign(Panel4, TAlign::alTop);
  SetAlign(Panel2, TAlign::alBottom);
  SetAlign(Panel1, TAlign::alClient);
  SetAlign(GroupBox1, TAlign::alBottom);
  SetAlign(Panel3, TAlign::alClient);
  lvFiles->Tree().header()->resizeSection(0, 100);
  lvFiles->Tree().header()->resizeSection(1, 100);
}

void TForm1::BindEvents() {
  Image1->SetOnClick(TNotifyEvent(this, &TForm1::Image1Click));
  Button1->SetOnClick(TNotifyEvent(this, &TForm1::Button1Click));
  Button4->SetOnClick(TNotifyEvent(this, &TForm1::Button4Click));
  Button3->SetOnClick(TNotifyEvent(this, &TForm1::Button3Click));
  btRename->SetOnClick(TNotifyEvent(this, &TForm1::btRenameClick));
  btUndoRename->SetOnClick(TNotifyEvent(this, &TForm1::btUndoRenameClick));
  // Ctrl+Z anywhere in the window but in a field being edited, which keeps it for its own text.
  auto* undoKey = new QShortcut(QKeySequence::Undo, this);
  QObject::connect(undoKey, &QShortcut::activated, this, [this] {
    if (btUndoRename->Button()->isEnabled()) btUndoRename->Click();
  });
  Button2->SetOnClick(TNotifyEvent(this, &TForm1::Button2Click));
  pDropFiles->SetOnDropFiles(TNotifyEvent(this, &TForm1::pDropFilesDropFiles));
  QObject::connect(miRemove, &QAction::triggered, this, [this] { Dispatch([this] { miRemoveClick(lvFiles); }); });

  ListLink1->SetLinkMode(lmListBox);
  ListLink1->SetLList(lbFields);
  ListLink1->SetRList(lbFilenameFields);
  ListLink1->SetMoveSelLR(btMovelr);
  ListLink1->SetMoveSelRL(btMoverl);
  ListLink1->SetDragDropMode(ddMove);
  ListLink1->SetOnModified(TNotifyEvent(this, &TForm1::ListLink1Modified));
  // Numbering only taken names is a kind of numbering.
  QObject::connect(cbAuto, &QCheckBox::toggled, cbNumberWhenTaken, &QWidget::setEnabled);
  linkDragOver_ = lbFilenameFields->OnDragOver();
  linkDragDrop_ = lbFilenameFields->OnDragDrop();
  lbFilenameFields->SetOnDragOver(TDragOverEvent(this, &TForm1::lbFilenameFieldsDragOver));
  lbFilenameFields->SetOnDragDrop(TDragDropEvent(this, &TForm1::lbFilenameFieldsDragDrop));
}

void TForm1::lbFilenameFieldsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  if (Source == lbFilenameFields)
    Accept = true;
  else
    linkDragOver_(Sender, Source, X, Y, State, Accept);
}

void TForm1::lbFilenameFieldsDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
  if (Source == lbFilenameFields)
    lbFilenameFields->MoveSelected(lbFilenameFields->GapAt(QPoint(X, Y)));
  else
    linkDragDrop_(Sender, Source, X, Y);
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  SummaryInfo = new TSummaryInformation();
  RestoreSettings();
  cbNumberWhenTaken->setEnabled(cbAuto->isChecked());
}

void TForm1::closeEvent(QCloseEvent* event) {
  Dispatch([this] { FormClose(this); });
  QWidget::closeEvent(event);
}

void TForm1::FormClose(TObject* /*Sender*/) { SaveSettings(); }

void TForm1::FormDestroy(TObject* /*Sender*/) {
  delete SummaryInfo;
  SummaryInfo = nullptr;
}

void TForm1::Button2Click(TObject* /*Sender*/) { close(); }

void TForm1::Image1Click(TObject* /*Sender*/) { OpenUrl(QUrl(QString::fromLatin1(kWebAddress))); }

}  // namespace quorvane
