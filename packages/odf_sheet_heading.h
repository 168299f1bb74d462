#pragma once
// The heading of an OpenDocument spreadsheet (.ods, .ots, flat .fods): the title row of its first
// visible table, else that table's name unless it is a default one (SheetHeading).
#include <string>

#include "packages/heading_part.h"

namespace quorvane {

// The heading of the part that holds the spreadsheet's body (a package's content.xml, or the flat
// file), as HeadingText gives it; "" for none. The first table:table of office:spreadsheet whose
// automatic style does not say table:display="false" is the sheet; its rows (table:table-row,
// inside row groups and header rows too) are numbered by their table:number-rows-repeated and its
// cells by table:number-columns-repeated, covered cells counted as empty. A cell whose
// office:value-type is "string" holds text: its paragraphs, each a space apart; a cell of another
// value type is not empty but no text; a cell without one is empty unless its paragraphs hold text.
// The part is read only until a row past the title row or past row 10 starts.
std::string OdfSheetHeading(const TPartFeed& bodyPart);

}  // namespace quorvane
