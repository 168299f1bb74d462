#pragma once
// The rename list: one row per accepted document, each with three texts. The commands work on this
// interface only; the window implements it over its list view, the command-line tool over a vector.
#include <cstddef>
#include <string>
#include <vector>

namespace quorvane {

class TRenameRows {
 public:
  virtual ~TRenameRows() = default;

  virtual std::size_t Count() const = 0;
  // The document's folder, ending with its separator.
  virtual std::string Path(std::size_t row) const = 0;
  // The document's name with extension, as it is on disk: as it was added, or as a rename or an
  // undo left it.
  virtual std::string OriginalFilename(std::size_t row) const = 0;
  // The name with extension that renaming will give the document; "" until names are generated.
  virtual std::string NewFilename(std::size_t row) const = 0;

  virtual void SetNewFilename(std::size_t row, const std::string& newFilename) = 0;
  virtual void SetOriginalFilename(std::size_t row, const std::string& originalFilename) = 0;
  // Adds a row after the last one.
  virtual void Append(const std::string& path, const std::string& originalFilename, const std::string& newFilename) = 0;
};

// The rows as plain values, for the command-line tool and for tests.
struct TRenameRow {
  std::string Path;
  std::string OriginalFilename;
  std::string NewFilename;
  bool operator==(const TRenameRow&) const = default;
};

class TRenameRowVector : public TRenameRows {
 public:
  std::vector<TRenameRow> Rows;

  std::size_t Count() const override { return Rows.size(); }
  std::string Path(std::size_t row) const override { return Rows.at(row).Path; }
  std::string OriginalFilename(std::size_t row) const override { return Rows.at(row).OriginalFilename; }
  std::string NewFilename(std::size_t row) const override { return Rows.at(row).NewFilename; }
  void SetNewFilename(std::size_t row, const std::string& newFilename) override {
    Rows.at(row).NewFilename = newFilename;
  }
  void SetOriginalFilename(std::size_t row, const std::string& originalFilename) override {
    Rows.at(row).OriginalFilename = originalFilename;
  }
  void Append(const std::string& path, const std::string& originalFilename, const std::string& newFilename) override {
    Rows.push_back({path, originalFilename, newFilename});
  }
};

}  // namespace quorvane
