#pragma once
// The rename list as the window shows it: the rows of a report-style list view whose caption is
// Path and whose two sub-items are Original Filename and New Filename. While an object of this
// class lives the view is not redrawn, so a command fills or changes many rows at the cost of one
// repaint at its end.
#include "naming/rename_rows.h"

namespace quorvane {

class TListItem;
class TListView;

class TListViewRows : public TRenameRows {
 public:
  explicit TListViewRows(TListView& view);
  ~TListViewRows() override;
  TListViewRows(const TListViewRows&) = delete;
  TListViewRows& operator=(const TListViewRows&) = delete;

  std::size_t Count() const override;
  std::string Path(std::size_t row) const override;
  std::string OriginalFilename(std::size_t row) const override;
  std::string NewFilename(std::size_t row) const override;
  void SetNewFilename(std::size_t row, const std::string& newFilename) override;
  void SetOriginalFilename(std::size_t row, const std::string& originalFilename) override;
  // Marks the row's New Filename as taken, with why; "" takes the mark away.
  void SetTakenNote(std::size_t row, const std::string& why);
  std::string TakenNote(std::size_t row) const;
  // Says in the row's New Filename hint where its name came from; "" says nothing.
  void SetSourcesNote(std::size_t row, const std::string& sources);
  std::string SourcesNote(std::size_t row) const;
  void Append(const std::string& path, const std::string& originalFilename, const std::string& newFilename) override;

 private:
  TListItem& Row(std::size_t row) const;

  TListView& view_;
};

}  // namespace quorvane
