/*
 * Picks a sheet's heading in two stages. TTitleRowFinder reduces the cells to one candidate while
 * they arrive, keeping only the earliest non-empty row and its first counted cell. SheetHeading
 * then weighs the candidate's text, resolved by the caller, against the sheet name.
 */
#include "platform/sheet_title.h"

#include <algorithm>

#include "platform/heading_candidate.h"
#include "platform/heading_text.h"
#include "platform/letters.h"
#include "platform/unicode_class.h"
#include "platform/utf8_encode.h"

namespace quorvane {
namespace {

// The default names in lower case: what Excel, LibreOffice and their translations call a new sheet.
constexpr std::u32string_view kDefaultNames[] = {
    U"sheet",  U"tabelle", U"feuil", U"hoja",  U"foglio",   U"planilha", U"blad",  U"ark",
    U"arkusz", U"list",    U"munka", U"sayfa", U"taulukko", U"лист",     U"φύλλο", U"worksheet",
};

bool IsDigits(std::u32string_view text) {
  for (const char32_t code : text) {
    if (code < U'0' || code > U'9') return false;
  }
  return true;
}

}  // namespace

void TTitleRowFinder::Take(TSheetCell cell) {
  if (cell.kind == TCellKind::Empty || cell.row == 0 || cell.row > kMaxTitleRow) return;
  if (titleRow_ != 0 && cell.row > titleRow_) return;
  // Counts start afresh for an earlier row: after row 5, a cell in row 3 takes over and later row
  // 5 cells are ignored.
  if (cell.row != titleRow_) {  // an earlier row than the one held (or the first): it is the title row
    titleRow_ = cell.row;
    cellsCounted_ = 0;
  }
  // Checked after the row is claimed, so a lone cell in column 30 still makes its row the title
  // row, which then has no title cell.
  if (cell.column == 0 || cell.column > kMaxTitleColumn) return;
  if (++cellsCounted_ == 1) first_ = std::move(cell);
}

const TSheetCell* TTitleRowFinder::TitleCell() const {
  // Also guards first_, which may still hold a cell of a later row after the count was reset.
  if (cellsCounted_ != 1) return nullptr;
  return first_.kind == TCellKind::Text || first_.kind == TCellKind::SharedText ? &first_ : nullptr;
}

bool IsDefaultSheetName(std::string_view name) {
  std::u32string lower = Utf8CodePoints(HeadingText(name));
  for (char32_t& code : lower) code = UnicodeLower(code);
  const std::u32string_view text = lower;
  for (const std::u32string_view prefix : kDefaultNames) {
    // A failed prefix does not end the search: "arkusz1" fails as "ark" plus "usz1", then matches
    // "arkusz" plus "1".
    if (!text.starts_with(prefix)) continue;
    std::u32string_view rest = text.substr(prefix.size());
    if (rest.starts_with(U' ') && rest.size() > 1) rest.remove_prefix(1);
    if (IsDigits(rest)) return true;
  }
  return false;
}

std::size_t LetterCount(std::string_view utf8) {
  const std::u32string codes = Utf8CodePoints(utf8);
  return static_cast<std::size_t>(std::count_if(codes.begin(), codes.end(), IsLetter));
}

std::string SheetHeading(const std::string* titleText, std::string_view sheetName) {
  if (titleText != nullptr) {
    std::string title = HeadingText(*titleText);
    if (LetterCount(title) >= kMinTitleLetters && CountsAsHeading(title)) return title;
  }
  std::string name = HeadingText(sheetName);
  return IsDefaultSheetName(name) || !CountsAsHeading(name) ? std::string() : name;
}

}  // namespace quorvane
