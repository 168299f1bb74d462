#pragma once
// The heading of a SpreadsheetML workbook (.xlsx, .xlsm, .xltx and the strict form): the title row
// of its first visible sheet, else that sheet's name unless it is a default one (SheetHeading).
#include <cstdint>
#include <optional>
#include <string>

#include "packages/heading_part.h"

namespace quorvane {

struct TWorkbookSheet {
  std::string name;
  std::string relationshipId;  // r:id, which the workbook's relationships resolve to the sheet's part
};

// The first sheet of the workbook part's x:sheets that is not hidden (state "hidden" or
// "veryHidden"); nullopt when every sheet is hidden, there is none, or the part's root is no
// x:workbook. `isWorkbook` tells whether the root was an x:workbook.
std::optional<TWorkbookSheet> FirstVisibleSheet(const TPartFeed& workbookPart, bool& isWorkbook);

// The heading of a sheet whose part is `sheetPart` (nullptr when it has none that can be found):
// the title row of x:sheetData (row numbers from r, else one past the row before; columns from the
// cell reference, else one past the cell before), read only until a row past the title row or past
// row 10 starts. A cell's text is its inline string (x:is), its formula's string result (t="str")
// or the shared string its value indexes, looked up in `sharedStringsPart` (when there is one),
// which is read only up to that string. Phonetic runs (x:rPh) are no text.
std::string WorksheetHeading(const TPartFeed* sheetPart, const TPartFeed* sharedStringsPart,
                             const std::string& sheetName);

// The text of shared string `index` (from 0) of a shared-strings part; nullopt when the part holds
// no such string within its bound.
std::optional<std::string> SharedString(const TPartFeed& sharedStringsPart, std::uint32_t index);

}  // namespace quorvane
