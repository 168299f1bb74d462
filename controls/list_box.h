#pragma once

#include "controls/control.h"

#include <QListWidget>

#include <cstdint>
#include <string>

namespace quorvane {

class TListBox;

// The lines of a list box.
class TListBoxStrings {
 public:
  TListBoxStrings(const TListBoxStrings&) = delete;
  TListBoxStrings& operator=(const TListBoxStrings&) = delete;

  int Count() const;
  std::string Strings(int index) const;
  // The index of the first line with exactly this text; -1 for none.
  int IndexOf(const std::string& text) const;
  // Appends the text and returns the index where it landed.
  int Add(const std::string& text);
  // Appends every line of the other list, in order, each with its data word.
  void AddStrings(const TListBoxStrings& source);
  void Delete(int index);
  void Clear();

 private:
  friend class TListBox;
  explicit TListBoxStrings(TListBox& box) : box_(box) {}
  TListBox& box_;
};

// A list box over a QListWidget. In a multi-select box (click, ctrl-click and shift-click pick
// items) ItemIndex is the focused item and setting it moves only the focus; in a single-select
// box it is the selected item and setting it selects that item. Each line carries a data word.
// A bad index throws std::out_of_range.
class TListBox : public TControl {
 public:
  // Wraps the given list, or makes one of its own when given none.
  explicit TListBox(TComponent* owner, QListWidget* widget = nullptr);

  QListWidget& List() const;

  TListBoxStrings& Items() { return items_; }
  const TListBoxStrings& Items() const { return items_; }

  bool MultiSelect() const;
  void SetMultiSelect(bool multiSelect);

  bool Selected(int index) const;
  void SetSelected(int index, bool selected);

  int ItemIndex() const;
  void SetItemIndex(int index);

  std::intptr_t ItemData(int index) const;
  void SetItemData(int index, std::intptr_t data);

  // The gap between lines nearest to a point of the list (in the coordinates its mouse and drag
  // events carry): before the line under the point's upper half, after it under the lower half,
  // after the last line below them all. 0 is before the first line, Count() after the last.
  int GapAt(QPoint point) const;
  // Moves the selected lines, in their order and with their data and selection, into the gap
  // (numbered as before the move); the other lines keep their order.
  void MoveSelected(int gap);

 private:
  friend class TListBoxStrings;
  QListWidgetItem& Item(int index) const;

  TListBoxStrings items_{*this};
};

}  // namespace quorvane
