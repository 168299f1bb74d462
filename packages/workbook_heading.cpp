/*
 * Works out a workbook's heading from up to three parts. FirstVisibleSheet gives the sheet's name
 * and the relationship id that leads to its part, and WorksheetHeading streams that part's cells
 * into a TTitleRowFinder. The shared strings are read only when the title cell does not hold its
 * text itself, and only up to the string wanted. Where a step finds no text, SheetHeading is left
 * with the sheet's name alone.
 */
#include "packages/workbook_heading.h"

#include <algorithm>
#include <charconv>

#include "platform/heading_text.h"
#include "platform/sheet_title.h"

namespace quorvane {
namespace {

constexpr std::string_view kSheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kStrictSheetNamespace = "http://purl.oclc.org/ooxml/spreadsheetml/main";
constexpr std::string_view kRelationshipIdNames[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships|id",
    "http://purl.oclc.org/ooxml/officeDocument/relationships|id"};
// Numbers past any real row or column are held at this, which no rule tells from larger ones.
constexpr std::uint32_t kBeyondAnyIndex = 1u << 30;

bool IsSheetNamespace(std::string_view ns) { return ns == kSheetNamespace || ns == kStrictSheetNamespace; }

// A decimal number; nullopt for anything else.
std::optional<std::uint32_t> ParseIndex(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "12a", "-1" and " 1" are refused. Empty text needs its
  // own test: it would pass the comparison of ends and come out as kBeyondAnyIndex.
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  // On overflow from_chars still moves past all the digits, so "5000000000" gets this far and is
  // held at kBeyondAnyIndex instead of being refused.
  return error == std::errc() ? std::min(value, kBeyondAnyIndex) : kBeyondAnyIndex;
}

// The column (from 1) of a cell reference such as "AB12"; nullopt when it starts with no letter.
std::optional<std::uint32_t> ReferenceColumn(std::string_view reference) {
  std::uint32_t column = 0;
  std::size_t at = 0;
  for (; at < reference.size(); ++at) {
    const char c = reference[at];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z') break;
    // Letters are digits from 1 to 26 in base 26: for "AB12", A gives 1, B gives 1 * 26 + 2 = 28,
    // and the digit 1 ends the loop.
    column = std::min<std::uint32_t>(column * 26 + static_cast<std::uint32_t>(upper - 'A' + 1), kBeyondAnyIndex);
  }
  if (at == 0) return std::nullopt;
  return column;
}

class TWorkbookHandler final : public TXmlTreeHandler {
 public:
  bool isWorkbook = false;
  std::optional<TWorkbookSheet> sheet;

 private:
  void Start(std::string_view name, const char** attributes) override {
    const bool inNamespace = IsSheetNamespace(NamespaceOf(name));
    const std::string_view local = LocalName(name);
    if (depth() == 1) {
      isWorkbook = inNamespace && local == "workbook";
      if (!isWorkbook) Stop();
    } else if (depth() == 2) {
      inSheets_ = inNamespace && local == "sheets";
    } else if (depth() == 3 && inSheets_ && inNamespace && local == "sheet") {
      const std::string_view state = AttributeValue(attributes, "state");
      // A hidden sheet is passed over without stopping, so the next one is tried; sheet stays
      // unset if all are hidden.
      if (state == "hidden" || state == "veryHidden") return;
      sheet.emplace();
      sheet->name = AttributeValue(attributes, "name");
      for (const std::string_view idName : kRelationshipIdNames) {
        // Tested for empty so that the name of the form not in use cannot clear an id already
        // found.
        if (const std::string_view id = AttributeValue(attributes, idName); !id.empty()) sheet->relationshipId = id;
      }
      Stop();
    }
  }
  void End() override {
    if (depth() == 2 && inSheets_) Stop();  // no sheet is visible
  }

  bool inSheets_ = false;
};

// A handler of parts that hold rich strings (x:is, x:si): their text is that of their x:t elements,
// phonetic runs (x:rPh) left out.
class TRichStringHandler : public TXmlTreeHandler {
 protected:
  // For elements below the string itself. Rich text runs (x:r) need no case of their own: they are
  // entered, and the x:t within them are collected like direct ones.
  void StartInString(std::string_view local) {
    if (local == "rPh") return SkipElement();
    if (local == "t") CollectElementText();
  }
};

class TSheetRowsHandler final : public TRichStringHandler {
 public:
  TTitleRowFinder finder;

 private:
  void Start(std::string_view name, const char** attributes) override {
    const bool inNamespace = IsSheetNamespace(NamespaceOf(name));
    const std::string_view local = LocalName(name);
    if (depth() == 1) {
      if (!inNamespace) Stop();
      return;
    }
    // A foreign element is skipped with all it holds, so nothing inside it can be taken for a row
    // or a cell.
    if (!inNamespace) return SkipElement();
    if (depth() == 2) {
      inData_ = local == "sheetData";
    } else if (!inData_) {
      return;
    } else if (depth() == 3 && local == "row") {
      // Without a readable r the row follows the one before: after row 4 comes 5, and the first
      // row is 1 because row_ starts at 0.
      row_ = ParseIndex(AttributeValue(attributes, "r")).value_or(std::min(row_ + 1, kBeyondAnyIndex));
      // Columns start over in each row, so a first cell without a reference is column 1.
      column_ = 0;
      // Rows the finder no longer needs are not read, which matters as a sheet may hold a great
      // many.
      if (finder.Past(row_)) Stop();
    } else if (depth() == 4 && local == "c") {
      column_ = ReferenceColumn(AttributeValue(attributes, "r")).value_or(std::min(column_ + 1, kBeyondAnyIndex));
      // Kept until the cell closes, as CellKind can judge the type only once it is known which
      // child elements the cell had.
      type_ = AttributeValue(attributes, "t");
      inCell_ = true;
      hasValue_ = hasInline_ = false;
      Collected().clear();
    } else if (depth() == 5 && local == "v") {
      hasValue_ = true;
      CollectElementText();
    } else if (depth() == 5 && local == "is") {
      hasInline_ = inInline_ = true;
    } else if (depth() > 5 && inInline_) {
      StartInString(local);
    }
  }

  void End() override {
    if (depth() == 4 && inCell_) {
      inCell_ = false;
      // A braced list is evaluated from left to right, so CellKind() still sees the collected text
      // before it is moved out. Swapping the two would make it judge an emptied string.
      finder.Take({row_, column_, CellKind(), std::move(Collected())});
      // A moved-from string has no specified content, so it is cleared explicitly.
      Collected().clear();
    } else if (depth() == 5) {
      inInline_ = false;
    } else if (depth() == 2 && inData_) {
      Stop();
    }
  }

  // The value of a cell of type "s" is an index and not yet text. A cell without x:v, such as one
  // that only carries formatting, is empty, and whatever has a value of another type, numbers
  // included, is Other.
  TCellKind CellKind() {
    if (type_ == "inlineStr") return hasInline_ || !Collected().empty() ? TCellKind::Text : TCellKind::Empty;
    if (!hasValue_) return TCellKind::Empty;
    if (type_ == "s") return TCellKind::SharedText;
    return type_ == "str" ? TCellKind::Text : TCellKind::Other;
  }

  bool inData_ = false;
  bool inCell_ = false;
  bool hasValue_ = false;
  bool hasInline_ = false;
  bool inInline_ = false;
  std::uint32_t row_ = 0;
  std::uint32_t column_ = 0;
  std::string type_;
};

class TSharedStringHandler final : public TRichStringHandler {
 public:
  explicit TSharedStringHandler(std::uint32_t index) : index_(index) {}

  std::optional<std::string> text;

 private:
  void Start(std::string_view name, const char**) override {
    const bool inNamespace = IsSheetNamespace(NamespaceOf(name));
    const std::string_view local = LocalName(name);
    if (depth() == 1) {
      if (!inNamespace || local != "sst") Stop();
    } else if (!inNamespace) {
      SkipElement();
    } else if (depth() == 2 && local == "si") {
      // Counts every string but enters only the wanted one: for index 2 the first two are skipped,
      // and the third raises seen_ to 3, which End compares with index_ + 1.
      if (seen_++ != index_) SkipElement();
    } else if (depth() > 2) {
      StartInString(local);
    }
  }
  void End() override {
    if (depth() == 2 && seen_ == index_ + 1) {
      // Nothing was collected from the skipped strings, so this is the wanted text alone. An empty
      // string still sets text, unlike an index past the end, which leaves it unset.
      text = std::move(Collected());
      Stop();
    }
  }

  std::uint32_t index_;
  std::uint64_t seen_ = 0;
};

}  // namespace

std::optional<TWorkbookSheet> FirstVisibleSheet(const TPartFeed& workbookPart, bool& isWorkbook) {
  TWorkbookHandler handler;
  workbookPart(handler);
  isWorkbook = handler.isWorkbook;
  return handler.sheet;
}

std::optional<std::string> SharedString(const TPartFeed& sharedStringsPart, std::uint32_t index) {
  TSharedStringHandler handler(index);
  sharedStringsPart(handler);
  return handler.text;
}

std::string WorksheetHeading(const TPartFeed* sheetPart, const TPartFeed* sharedStringsPart,
                             const std::string& sheetName) {
  if (sheetPart == nullptr) return SheetHeading(nullptr, sheetName);
  TSheetRowsHandler handler;
  (*sheetPart)(handler);
  const TSheetCell* cell = handler.finder.TitleCell();
  // No title cell, or one that holds its own text, needs no look-up in the shared strings.
  if (cell == nullptr || cell->kind == TCellKind::Text) return SheetHeading(cell ? &cell->text : nullptr, sheetName);
  // ParseIndex accepts nothing but digits, so the value goes through HeadingText first. A value of
  // 7 asks for the eighth string; one that is no number leaves only the sheet's name.
  const auto index = ParseIndex(HeadingText(cell->text));
  const std::optional<std::string> shared =
      index && sharedStringsPart != nullptr ? SharedString(*sharedStringsPart, *index) : std::nullopt;
  return SheetHeading(shared ? &*shared : nullptr, sheetName);
}

}  // namespace quorvane
