#pragma once
// The heading of a spreadsheet, whatever its format: the title row of its first visible sheet, else
// the sheet's name unless that is a name the program gave it ("Sheet1", "Tabelle2", ...). Each
// reader hands over the cells of that sheet's first rows; this decides.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// The rows (as numbered, from 1) in which a title row is looked for.
constexpr std::uint32_t kMaxTitleRow = 10;
// The columns (from 1) a title row's cells are counted in: A to Z.
constexpr std::uint32_t kMaxTitleColumn = 26;
// The fewest letters a title row's text holds: "Q1" or "x" names nothing.
constexpr std::size_t kMinTitleLetters = 3;

enum class TCellKind {
  Empty,       // no value: a blank formatted cell
  Text,        // a string: `text` is its text
  SharedText,  // a string kept elsewhere (OOXML's shared strings): `text` is its index, resolved later
  Other,       // a number, date, Boolean or error: not empty, but no text
};

struct TSheetCell {
  std::uint32_t row = 0;     // from 1, as stored
  std::uint32_t column = 0;  // from 1
  TCellKind kind = TCellKind::Empty;
  std::string text;
};

// Finds the title row among the cells of one sheet: the first row of rows 1 to kMaxTitleRow that
// holds a non-empty cell. Cells may come in any order.
class TTitleRowFinder {
 public:
  void Take(TSheetCell cell);
  // Whether no cell of `row` or a later row can change the outcome.
  bool Past(std::uint32_t row) const { return row > kMaxTitleRow || (titleRow_ != 0 && row > titleRow_); }
  // The title row's cell when it holds exactly one non-empty cell within columns 1 to
  // kMaxTitleColumn and that one is text (Text or SharedText); nullptr otherwise.
  const TSheetCell* TitleCell() const;

 private:
  std::uint32_t titleRow_ = 0;  // 0 until a non-empty cell is taken
  std::size_t cellsCounted_ = 0;
  TSheetCell first_;
};

// Whether `name` is a default sheet name: "Sheet", "Tabelle", "Feuil", "Hoja", "Foglio", "Planilha",
// "Blad", "Ark", "Arkusz", "List", "Munka", "Sayfa", "Taulukko", "Лист", "Φύλλο" or "Worksheet",
// alone or followed by a number (with or without a space), in any case.
bool IsDefaultSheetName(std::string_view name);

// The number of letters (IsLetter) in UTF-8 text.
std::size_t LetterCount(std::string_view utf8);

// The heading of a sheet as HeadingText gives it: `titleText` (the title cell's text, when there is
// one) if it holds at least kMinTitleLetters letters and CountsAsHeading, else the sheet's name
// unless it is a default name or CountsAsHeading refuses it ("Contents", "Summary", garbled text);
// "" for none.
std::string SheetHeading(const std::string* titleText, std::string_view sheetName);

}  // namespace quorvane
