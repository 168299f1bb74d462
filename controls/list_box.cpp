/*
 * Keeps a list box's lines in a QListWidget: text, data word, selection and focus are read from
 * and written to the widget, with no copy here that could fall out of step. The lines object works
 * through its box, and a line index passes CheckListIndex before the line is touched. What the
 * item index means is decided on each call from the widget's selection mode. Moving lines puts the
 * same item objects back in a new order.
 */
#include "controls/list_box.h"

#include "controls/list_index.h"

#include <QItemSelectionModel>

#include <stdexcept>
#include <vector>

namespace quorvane {

int TListBoxStrings::Count() const { return box_.List().count(); }

std::string TListBoxStrings::Strings(int index) const { return box_.Item(index).text().toStdString(); }

int TListBoxStrings::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (Strings(i) == text) return i;
  }
  return -1;
}

int TListBoxStrings::Add(const std::string& text) {
  QListWidget& list = box_.List();
  auto* item = new QListWidgetItem(QString::fromStdString(text));
  list.addItem(item);
  // Asked of the list rather than taken as the last row, since a sorting list may place the item
  // elsewhere.
  return list.row(item);
}

void TListBoxStrings::AddStrings(const TListBoxStrings& source) {
  // Counted once, so that adding a list to itself ends.
  const int count = source.Count();
  for (int i = 0; i < count; ++i) {
    const std::intptr_t data = source.box_.ItemData(i);
    box_.SetItemData(Add(source.Strings(i)), data);
  }
}

void TListBoxStrings::Delete(int index) {
  QListWidget& list = box_.List();
  CheckListIndex(index, list.count());
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete list.takeItem(index);
}

void TListBoxStrings::Clear() { box_.List().clear(); }

TListBox::TListBox(TComponent* owner, QListWidget* widget)
    : TControl(owner, widget ? widget : new QListWidget, widget == nullptr) {}

QListWidget& TListBox::List() const {
  auto* list = static_cast<QListWidget*>(Widget());
  if (!list) throw std::logic_error("The list box's window is gone");
  return *list;
}

QListWidgetItem& TListBox::Item(int index) const {
  QListWidget& list = List();
  CheckListIndex(index, list.count());
  return *list.item(index);
}

bool TListBox::MultiSelect() const {
  const auto mode = List().selectionMode();
  return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection;
}

void TListBox::SetMultiSelect(bool multiSelect) {
  List().setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const { return Item(index).isSelected(); }

void TListBox::SetSelected(int index, bool selected) {
  // Looks the line up first, so a bad index throws even where nothing would change.
  QListWidgetItem& item = Item(index);
  if (MultiSelect())
    item.setSelected(selected);
  else if (selected)
    SetItemIndex(index);
  else if (ItemIndex() == index)
    SetItemIndex(-1);
}

int TListBox::ItemIndex() const {
  QListWidget& list = List();
  if (MultiSelect()) return list.currentRow();
  const QModelIndexList selected = list.selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index) {
  QListWidget& list = List();
  if (index != -1) CheckListIndex(index, list.count());
  QItemSelectionModel& selection = *list.selectionModel();
  const QModelIndex target = index == -1 ? QModelIndex() : list.model()->index(index, 0);
  if (MultiSelect()) {
    // NoUpdate moves the focus and leaves the selected lines as they are; with -1 no line has the
    // focus.
    selection.setCurrentIndex(target, QItemSelectionModel::NoUpdate);
  } else if (target.isValid()) {
    selection.setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  } else {
    // Two steps, because moving the focus away with NoUpdate would leave the old line selected.
    selection.clearSelection();
    selection.setCurrentIndex(target, QItemSelectionModel::NoUpdate);
  }
}

std::intptr_t TListBox::ItemData(int index) const {
  // A line that was never given a data word reads as 0, which is what an empty QVariant converts
  // to.
  return static_cast<std::intptr_t>(Item(index).data(Qt::UserRole).toLongLong());
}

void TListBox::SetItemData(int index, std::intptr_t data) {
  Item(index).setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(data)));
}

int TListBox::GapAt(QPoint point) const {
  QListWidget& list = List();
  const int count = list.count();
  for (int i = 0; i < count; ++i) {
    const QRect place = list.visualItemRect(list.item(i));
    if (point.y() < place.center().y()) return i;
  }
  return count;
}

void TListBox::MoveSelected(int gap) {
  QListWidget& list = List();
  const int count = list.count();
  if (gap < 0 || gap > count) throw std::out_of_range("List gap out of bounds (" + std::to_string(gap) + ")");
  // The gap counts lines as they stand before the move, so it needs no correction for selected
  // lines above it. With A B C D E, B and D selected and gap 3, the parts are A C, B D and E,
  // which gives A C B D E.
  std::vector<QListWidgetItem*> before, moved, after;
  for (int i = 0; i < count; ++i) {
    QListWidgetItem* item = list.item(i);
    (item->isSelected() ? moved : i < gap ? before : after).push_back(item);
  }
  if (moved.empty()) return;
  // Taking the lines out and putting them back keeps each line's text and data; the selection is
  // given back afterwards.
  for (int i = count - 1; i >= 0; --i) list.takeItem(i);
  for (const auto* part : {&before, &moved, &after}) {
    for (QListWidgetItem* item : *part) list.addItem(item);
  }
  // Only an item that is in a list can be selected, so this has to wait until the lines are back.
  for (QListWidgetItem* item : moved) item->setSelected(true);
  // NoUpdate keeps the selection just restored while the focus goes to the first moved line.
  list.setCurrentItem(moved.front(), QItemSelectionModel::NoUpdate);
}

}  // namespace quorvane
