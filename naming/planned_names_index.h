#pragma once
// Numbering for a whole pass of name generation over a large rename list. It gives exactly the
// numbers that trying N = 1, 2, ... against the disk and every row would give, but remembers per
// numbered stem how far the numbers are known to be taken, so that a pass over n rows of one folder
// sharing a title costs O(n) disk tests and index look-ups instead of O(n^2) and O(n^3).
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "naming/new_name.h"
#include "naming/rename_rows.h"

namespace quorvane {

class TPlannedNamesIndex : public TNameNumbering {
 public:
  // Indexes every row's planned name. The disk is taken as unchanged while the index is used.
  TPlannedNamesIndex(const TRenameRows& rows, TFileExistsTest fileExists);

  std::uint64_t FirstFreeNumber(const std::string& stem, const std::string& extension, std::uint64_t first) override;
  bool IsFree(const std::string& path) override;

  // Tells the index that a row of folder `path` now plans `newFilename` in place of `oldFilename`;
  // an empty name plans nothing.
  void Replace(const std::string& path, const std::string& oldFilename, const std::string& newFilename);

  // The document being numbered next (its full path): its own file is no name taken on disk for it,
  // so a document already renamed to its numbered (or unnumbered) name keeps that name.
  void SetOwnDocument(const std::string& source) { ownDocument_ = source; }

 private:
  using TKey = std::pair<std::string, std::string>;
  struct TKeyHash {
    std::size_t operator()(const TKey& key) const;
  };
  struct TKeyEqual {
    bool operator()(const TKey& a, const TKey& b) const;
  };

  // What is known about the numbers of one stem and extension.
  struct TStemMemo {
    // Every number below `next` is taken (on disk, or planned and listed in takenBy_), except the
    // ones in `released`.
    std::uint64_t next = 1;
    bool nextFreeOnDisk = false;
    // Numbers below `next` that are not on disk and whose planned name has since been given up.
    std::set<std::uint64_t> released;
  };

  bool IsPlanned(const TKey& name) const;
  void Release(const TKey& name);
  // The number N for which Stem + N + Extension is the own document's path; 0 when there is none.
  std::uint64_t OwnNumber(const std::string& stem, const std::string& extension) const;
  std::uint64_t FirstFreeOnDiskAndInList(const std::string& stem, const std::string& extension, std::uint64_t first);

  TFileExistsTest fileExists_;
  std::string ownDocument_;
  // (folder, New Filename) of every row, with the number of rows that plan it.
  std::unordered_map<TKey, std::size_t, TKeyHash, TKeyEqual> planned_;
  // Keyed by (stem, extension).
  std::unordered_map<TKey, TStemMemo, TKeyHash, TKeyEqual> memos_;
  // Which stems skipped which number because this planned name held it.
  std::unordered_map<TKey, std::vector<std::pair<TStemMemo*, std::uint64_t>>, TKeyHash> takenBy_;
};

}  // namespace quorvane
