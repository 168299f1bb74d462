#pragma once

#include "controls/control.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <string>

namespace quorvane {

class TListView;

// One row of a list view: a caption in the first column and sub-item texts in the next ones.
// Deleting an item removes it from its view.
class TListItem : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;

  TListItem() : QTreeWidgetItem(kType) {}

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  int SubItemCount() const { return subItemCount_; }
  std::string SubItem(int index) const;
  void SetSubItem(int index, const std::string& text);
  void AddSubItem(const std::string& text);
  void ClearSubItems();

  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  int Indent() const { return indent_; }
  void SetIndent(int indent) { indent_ = indent; }
  int OverlayIndex() const { return overlayIndex_; }
  void SetOverlayIndex(int index) { overlayIndex_ = index; }
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int index) { stateIndex_ = index; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }

  bool Selected() const { return isSelected(); }
  // In a single-select view, selecting an item deselects the others.
  void SetSelected(bool selected);

  // Copies everything but the selection and the focus.
  void Assign(const TListItem& source);

  // A note on one cell (column 0 is the caption's), such as what is wrong with its text: the text
  // is drawn in the error colour and the note follows it in the cell's hint. "" takes it away.
  void SetCellNote(int column, const std::string& note);
  std::string CellNote(int column) const;

  // A description of one cell, such as where its text came from: it follows the text in the
  // cell's hint, before the note, without changing the text's colour. "" takes it away.
  void SetCellDescription(int column, const std::string& description);
  std::string CellDescription(int column) const;

  // A cell's hint is its whole text, for the cells a narrow column cuts short, its description and
  // its note; its accessible description is the description and the note, so that a screen reader
  // tells them too.
  QVariant data(int column, int role) const override;

 private:
  int subItemCount_ = 0;
  void* data_ = nullptr;
  int imageIndex_ = -1;
  int indent_ = 0;
  int overlayIndex_ = -1;
  int stateIndex_ = -1;
  bool checked_ = false;
};

// The rows of a list view.
class TListItems {
 public:
  TListItems(const TListItems&) = delete;
  TListItems& operator=(const TListItems&) = delete;

  int Count() const;
  // Throws std::out_of_range for a bad index.
  TListItem* Item(int index) const;
  // A new empty item at the end.
  TListItem* Add();
  // Removes every item, then appends a copy of each item of the source, in order.
  void Assign(const TListItems& source);
  void Clear();

  // Between these, the view is not redrawn; for filling or changing many rows at once.
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TListView;
  explicit TListItems(TListView& view) : view_(view) {}
  TListView& view_;
  int updating_ = 0;
};

// A report-style list view over a QTreeWidget: one row per item, with columns.
class TListView : public TControl {
 public:
  // Wraps the given tree, or makes one of its own when given none.
  explicit TListView(TComponent* owner, QTreeWidget* widget = nullptr);

  QTreeWidget& Tree() const;

  TListItems& Items() { return items_; }
  const TListItems& Items() const { return items_; }

  // The first selected item, or null when none is selected.
  TListItem* Selected() const;
  // Selects the item; null clears the selection.
  void SetSelected(TListItem* item);
  // Removes every selected item and returns how many there were.
  int DeleteSelected();

  bool MultiSelect() const;
  void SetMultiSelect(bool multiSelect);

  void AddColumn(const std::string& caption, int width);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool gridLines);

 private:
  TListItems items_{*this};
  bool gridLines_ = false;
};

}  // namespace quorvane
