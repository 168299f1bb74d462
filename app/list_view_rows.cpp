/*
 * Presents the rows of a list view control as a rename list and keeps no copy of them, so the
 * control's cells are the data itself. Readers and writers of existing rows go through Row(),
 * which checks the index, while Append adds a new one. The constructor's BeginUpdate is paired
 * with the destructor's EndUpdate, so the object's lifetime is the span of one batch of changes.
 */
#include "app/list_view_rows.h"

#include <stdexcept>

#include "controls/list_view.h"

namespace quorvane {
namespace {

enum TSubItem { kOriginalFilename = 0, kNewFilename = 1 };
// The New Filename's column: the caption comes first.
constexpr int kNewFilenameColumn = kNewFilename + 1;

}  // namespace

TListViewRows::TListViewRows(TListView& view) : view_(view) { view_.Items().BeginUpdate(); }

// The view is held by reference and used here, so it must outlive this object.
TListViewRows::~TListViewRows() { view_.Items().EndUpdate(); }

TListItem& TListViewRows::Row(std::size_t row) const {
  // Compared as unsigned before the cast to int, so an index that wrapped below zero is refused
  // too; in an empty list even row 0 throws.
  if (row >= Count()) throw std::out_of_range("rename list row out of range");
  return *view_.Items().Item(static_cast<int>(row));
}

std::size_t TListViewRows::Count() const { return static_cast<std::size_t>(view_.Items().Count()); }

std::string TListViewRows::Path(std::size_t row) const { return Row(row).Caption(); }

std::string TListViewRows::OriginalFilename(std::size_t row) const { return Row(row).SubItem(kOriginalFilename); }

std::string TListViewRows::NewFilename(std::size_t row) const { return Row(row).SubItem(kNewFilename); }

void TListViewRows::SetNewFilename(std::size_t row, const std::string& newFilename) {
  Row(row).SetSubItem(kNewFilename, newFilename);
}

void TListViewRows::SetOriginalFilename(std::size_t row, const std::string& originalFilename) {
  Row(row).SetSubItem(kOriginalFilename, originalFilename);
}

void TListViewRows::SetTakenNote(std::size_t row, const std::string& why) {
  // An empty reason is passed on bare, because wrapping it would leave a mark reading "This name
  // is taken: ." instead of clearing it. Notes go by column (2), not by sub-item index (1).
  Row(row).SetCellNote(kNewFilenameColumn, why.empty() ? why : "This name is taken: " + why + ".");
}

std::string TListViewRows::TakenNote(std::size_t row) const { return Row(row).CellNote(kNewFilenameColumn); }

void TListViewRows::SetSourcesNote(std::size_t row, const std::string& sources) {
  Row(row).SetCellDescription(kNewFilenameColumn, sources);
}

std::string TListViewRows::SourcesNote(std::size_t row) const { return Row(row).CellDescription(kNewFilenameColumn); }

void TListViewRows::Append(const std::string& path, const std::string& originalFilename,
                           const std::string& newFilename) {
  TListItem& item = *view_.Items().Add();
  item.SetCaption(path);
  // Sub-items get their index from the order of adding, so these two calls must follow TSubItem.
  item.AddSubItem(originalFilename);
  item.AddSubItem(newFilename);
}

}  // namespace quorvane
