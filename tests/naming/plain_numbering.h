#pragma once
// The plain numbering the tests hold the program's numbering to: every N tried in turn against
// the disk and every row of the rename list. Slow on long lists, and plainly right.
#include <cstdint>
#include <string>

#include "naming/new_name.h"

namespace quorvane {

class TListNumbering : public TNameNumbering {
 public:
  TListNumbering(const TRenameRows& rows, TFileExistsTest fileExists);
  std::uint64_t FirstFreeNumber(const std::string& stem, const std::string& extension, std::uint64_t first) override;
  bool IsFree(const std::string& path) override;

 private:
  const TRenameRows& rows_;
  TFileExistsTest fileExists_;
};

// BuildNewName, numbered by the plain numbering against the given rows and file-existence test.
std::string BuildNewName(const std::string& source, const TNamingSettings& settings, const TSummaryInformation& info,
                         const TRenameRows& planned, const TFileExistsTest& fileExists);

// True when some row's Path is the folder part of `candidate` and its New Filename the name part;
// both compared exactly.
bool NameInList(const std::string& candidate, const TRenameRows& rows);

}  // namespace quorvane
