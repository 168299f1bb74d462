/*
 * Presents the top-level items of a QTreeWidget as the rows of a report-style list. A row keeps
 * its caption in column 0 and its sub-items in the columns after it, along with values such as the
 * image index that the tree knows nothing of. Notes and descriptions are stored in the cell under
 * roles of their own and come together when Qt asks for a hint or an accessible description. Rows
 * are reached through the items object, which checks that a row is of the list's own type before
 * handing it out.
 */
#include "controls/list_view.h"

#include "controls/list_index.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <stdexcept>
#include <vector>

namespace quorvane {
namespace {

// Draws each cell as the style does, then a line along its right and bottom edges. Drawn this way
// rather than through a style sheet, a selected row keeps the style's highlight and the list's own
// colours for it.
class TGridLinesDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The style paints first, as its background would otherwise cover the lines.
    QStyledItemDelegate::paint(painter, option, index);
    const QRect cell = option.rect;
    // The painter is shared with the cells drawn after this one, so the pen is put back at the
    // end.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    // QRect's right and bottom edges lie inside the cell: at x = 10 and 50 wide, this line is
    // drawn at x = 59.
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
  }
};

}  // namespace

std::string TListItem::Caption() const { return text(0).toStdString(); }

void TListItem::SetCaption(const std::string& caption) { setText(0, QString::fromStdString(caption)); }

std::string TListItem::SubItem(int index) const {
  // The limit is the number of sub-items added to this row, not the number of columns in the view.
  // Sub-item 0 is in column 1.
  CheckListIndex(index, subItemCount_);
  return text(index + 1).toStdString();
}

void TListItem::SetSubItem(int index, const std::string& text) {
  CheckListIndex(index, subItemCount_);
  setText(index + 1, QString::fromStdString(text));
}

void TListItem::AddSubItem(const std::string& text) {
  // Counting up first makes the count the new column's number: the first sub-item goes from 0 to 1
  // and lands in column 1, next to the caption.
  ++subItemCount_;
  setText(subItemCount_, QString::fromStdString(text));
}

void TListItem::ClearSubItems() {
  // The old count says which columns hold texts, so they are blanked before it is reset.
  for (int column = 1; column <= subItemCount_; ++column) setText(column, QString());
  subItemCount_ = 0;
}

void TListItem::SetSelected(bool selected) {
  QTreeWidget* tree = treeWidget();
  // Qt does not drop the other rows when an item is selected from code, even in single-select
  // mode, so that is done here. A row outside any tree has nothing to clear.
  if (selected && tree && tree->selectionMode() == QAbstractItemView::SingleSelection) tree->clearSelection();
  setSelected(selected);
}

void TListItem::Assign(const TListItem& source) {
  // Without this, clearing the sub-items would wipe the texts about to be copied.
  if (&source == this) return;
  SetCaption(source.Caption());
  ClearSubItems();
  for (int i = 0; i < source.SubItemCount(); ++i) AddSubItem(source.SubItem(i));
  // Only the pointer is copied; both rows then refer to the same object.
  data_ = source.data_;
  imageIndex_ = source.imageIndex_;
  indent_ = source.indent_;
  overlayIndex_ = source.overlayIndex_;
  stateIndex_ = source.stateIndex_;
  checked_ = source.checked_;
}

namespace {

// Where a cell keeps its note and its description.
constexpr int kNoteRole = Qt::UserRole + 1;
constexpr int kDescriptionRole = Qt::UserRole + 2;
// Dark red: readable on white and on the selection's blue alike.
const QColor kNoteColour(176, 0, 32);

}  // namespace

void TListItem::SetCellNote(int column, const std::string& note) {
  // Clearing a note that is not there changes nothing, so a text colour set by other means
  // survives.
  if (note.empty() && CellNote(column).empty()) return;
  setData(column, kNoteRole, note.empty() ? QVariant() : QVariant(QString::fromStdString(note)));
  // An empty brush gives the text back the view's own colour.
  setForeground(column, note.empty() ? QBrush() : QBrush(kNoteColour));
}

std::string TListItem::CellNote(int column) const {
  return QTreeWidgetItem::data(column, kNoteRole).toString().toStdString();
}

void TListItem::SetCellDescription(int column, const std::string& description) {
  if (description.empty() && CellDescription(column).empty()) return;
  setData(column, kDescriptionRole, description.empty() ? QVariant() : QVariant(QString::fromStdString(description)));
}

std::string TListItem::CellDescription(int column) const {
  return QTreeWidgetItem::data(column, kDescriptionRole).toString().toStdString();
}

// Builds the two composed roles on request, so they follow later changes of text, description or
// note. For the text "12", the description "from file" and the note "too big", the hint has those
// three lines in that order and the accessible description only the last two.
QVariant TListItem::data(int column, int role) const {
  if (role != Qt::ToolTipRole && role != Qt::AccessibleDescriptionRole) return QTreeWidgetItem::data(column, role);
  QStringList lines;
  if (role == Qt::ToolTipRole) lines.append(QTreeWidgetItem::data(column, Qt::DisplayRole).toString());
  for (const int kept : {kDescriptionRole, kNoteRole}) {
    const QString text = QTreeWidgetItem::data(column, kept).toString();
    if (!text.isEmpty()) lines.append(text);
  }
  // Reached only for the accessible description, as a hint has at least the text's line. The base
  // class must be named here: a plain data() call would come back to this method without end.
  if (lines.isEmpty()) return QTreeWidgetItem::data(column, role);
  return lines.join(u'\n');
}

int TListItems::Count() const { return view_.Tree().topLevelItemCount(); }

TListItem* TListItems::Item(int index) const {
  QTreeWidget& tree = view_.Tree();
  CheckListIndex(index, tree.topLevelItemCount());
  auto* item = tree.topLevelItem(index);
  // Rows can also be put into the tree directly, and casting one of those to TListItem would be
  // undefined behaviour.
  if (item->type() != TListItem::kType)
    throw std::logic_error("Row " + std::to_string(index) + " was not added through the list view");
  return static_cast<TListItem*>(item);
}

TListItem* TListItems::Add() {
  auto* item = new TListItem;
  // The tree owns the item from here on; the returned pointer is good until the row is deleted or
  // the list cleared.
  view_.Tree().addTopLevelItem(item);
  return item;
}

void TListItems::Assign(const TListItems& source) {
  // Clearing the list would otherwise destroy the very rows to be copied.
  if (&source == this) return;
  BeginUpdate();
  Clear();
  const int count = source.Count();
  for (int i = 0; i < count; ++i) Add()->Assign(*source.Item(i));
  EndUpdate();
}

void TListItems::Clear() { view_.Tree().clear(); }

void TListItems::BeginUpdate() {
  // Calls nest, and only the outermost pair touches the tree. When a caller has begun an update,
  // the count goes from 1 to 2 and back to 1 during Assign, and drawing stays off until the
  // caller's own EndUpdate.
  if (updating_++ == 0) view_.Tree().setUpdatesEnabled(false);
}

void TListItems::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go below 0.
  if (updating_ > 0 && --updating_ == 0) view_.Tree().setUpdatesEnabled(true);
}

TListView::TListView(TComponent* owner, QTreeWidget* widget)
    : TControl(owner, widget ? widget : new QTreeWidget, widget == nullptr) {
  QTreeWidget& tree = Tree();
  tree.setRootIsDecorated(false);
  tree.setItemsExpandable(false);
  // Lets the tree measure one row and use its height for all, which saves time on long lists but
  // requires rows of equal height.
  tree.setUniformRowHeights(true);
}

QTreeWidget& TListView::Tree() const {
  auto* tree = static_cast<QTreeWidget*>(Widget());
  if (!tree) throw std::logic_error("The list view's window is gone");
  return *tree;
}

TListItem* TListView::Selected() const {
  // Goes by row order, so with several rows selected the topmost is returned, whichever was picked
  // first.
  const int count = items_.Count();
  for (int i = 0; i < count; ++i) {
    TListItem* item = items_.Item(i);
    if (item->Selected()) return item;
  }
  return nullptr;
}

void TListView::SetSelected(TListItem* item) {
  if (item)
    item->SetSelected(true);
  else
    Tree().clearSelection();
}

int TListView::DeleteSelected() {
  QTreeWidget& tree = Tree();
  const int count = tree.topLevelItemCount();
  // Items out of their view no longer know whether they were selected.
  std::vector<bool> selected(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) selected[static_cast<std::size_t>(i)] = tree.topLevelItem(i)->isSelected();
  // All rows out and the kept ones back in: one pass, where taking rows out one by one would cost a
  // pass per row.
  const QList<QTreeWidgetItem*> rows = tree.invisibleRootItem()->takeChildren();
  // The rows belong to no tree now, so each must be either deleted or put back. With A B C D and B
  // and D selected, A and C are kept and 2 is returned.
  QList<QTreeWidgetItem*> kept;
  int deleted = 0;
  for (int i = 0; i < count; ++i) {
    if (selected[static_cast<std::size_t>(i)]) {
      delete rows[i];
      ++deleted;
    } else {
      kept.append(rows[i]);
    }
  }
  tree.addTopLevelItems(kept);
  return deleted;
}

bool TListView::MultiSelect() const {
  const auto mode = Tree().selectionMode();
  return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection;
}

void TListView::SetMultiSelect(bool multiSelect) {
  Tree().setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TListView::AddColumn(const std::string& caption, int width) {
  QTreeWidget& tree = Tree();
  const int column = tree.columnCount();
  tree.setColumnCount(column + 1);
  tree.headerItem()->setText(column, QString::fromStdString(caption));
  tree.header()->resizeSection(column, width);
}

void TListView::SetGridLines(bool gridLines) {
  gridLines_ = gridLines;
  QTreeWidget& tree = Tree();
  QAbstractItemDelegate* old = tree.itemDelegate();
  tree.setItemDelegate(gridLines ? new TGridLinesDelegate(&tree) : new QStyledItemDelegate(&tree));
  // A view does not own its delegate, so the old one is deleted here, and only once the new one
  // has taken its place.
  delete old;
}

}  // namespace quorvane
