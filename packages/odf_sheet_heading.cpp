#include "packages/odf_sheet_heading.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>

#include "platform/sheet_title.h"

namespace quorvane {
namespace {

#define QV_OFFICE "urn:oasis:names:tc:opendocument:xmlns:office:1.0|"
#define QV_STYLE "urn:oasis:names:tc:opendocument:xmlns:style:1.0|"
#define QV_TABLE "urn:oasis:names:tc:opendocument:xmlns:table:1.0|"
#define QV_TEXT "urn:oasis:names:tc:opendocument:xmlns:text:1.0|"

constexpr std::string_view kDrawingNamespace = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
// Rows and columns past any real sheet's are held at this.
constexpr std::uint32_t kBeyondAnyIndex = 1u << 30;

// A repeat count (number-rows-repeated, number-columns-repeated): 1 when absent or not a positive
// number.
std::uint32_t RepeatCount(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return kBeyondAnyIndex;
  return error != std::errc() || end != text.data() + text.size() || value == 0 ? 1 : std::min(value, kBeyondAnyIndex);
}

std::uint32_t Advanced(std::uint32_t index, std::uint32_t count) { return std::min(index + count, kBeyondAnyIndex); }

class TOdfSheetHandler final : public TXmlTreeHandler {
 public:
  TTitleRowFinder finder;
  std::string sheetName;
  bool sheetFound = false;

 private:
  void Start(std::string_view name, const char** attributes) override {
    if (depth() == 1) {
      if (name != QV_OFFICE "document" && name != QV_OFFICE "document-content") Stop();
      return;
    }
    if (depth() == 2) {
      inStyles_ = name == QV_OFFICE "automatic-styles";
      inBody_ = name == QV_OFFICE "body";
      return;
    }
    if (inStyles_) return StartStyle(name, attributes);
    if (!inBody_) return;
    if (depth() == 3) {
      if (name != QV_OFFICE "spreadsheet") Stop();
      return;
    }
    if (tableDepth_ == 0) {
      if (depth() == 4 && name == QV_TABLE "table") StartTable(attributes);
      return;
    }
    if (cellDepth_ != 0) return StartInCell(name);
    if (name == QV_TABLE "table-row") {
      row_ = nextRow_;
      nextRow_ = Advanced(nextRow_, RepeatCount(AttributeValue(attributes, QV_TABLE "number-rows-repeated")));
      nextColumn_ = 1;
      if (finder.Past(row_)) Stop();
    } else if (name == QV_TABLE "table-cell" || name == QV_TABLE "covered-table-cell") {
      cellDepth_ = depth();
      column_ = nextColumn_;
      columns_ = RepeatCount(AttributeValue(attributes, QV_TABLE "number-columns-repeated"));
      nextColumn_ = Advanced(nextColumn_, columns_);
      const std::string_view type = AttributeValue(attributes, QV_OFFICE "value-type");
      kind_ = name == QV_TABLE "covered-table-cell" ? TCellKind::Empty
              : type.empty()                        ? TCellKind::Empty
              : type == "string"                    ? TCellKind::Text
                                                    : TCellKind::Other;
      typed_ = !type.empty();
      text_.clear();
    } else if (name == QV_TABLE "table") {
      SkipElement();  // a table inside the table holds none of its rows
    }
  }

  void StartStyle(std::string_view name, const char** attributes) {
    if (depth() == 3 && name == QV_STYLE "style") {
      styleName_ = AttributeValue(attributes, QV_STYLE "family") == "table"
                       ? std::string(AttributeValue(attributes, QV_STYLE "name"))
                       : std::string();
    } else if (depth() == 4 && name == QV_STYLE "table-properties" && !styleName_.empty() &&
               AttributeValue(attributes, QV_TABLE "display") == "false") {
      hiddenStyles_.insert(styleName_);
    }
  }

  void StartTable(const char** attributes) {
    if (hiddenStyles_.contains(std::string(AttributeValue(attributes, QV_TABLE "style-name")))) return SkipElement();
    tableDepth_ = depth();
    sheetFound = true;
    sheetName = AttributeValue(attributes, QV_TABLE "name");
  }

  void StartInCell(std::string_view name) {
    if (name == QV_OFFICE "annotation" || NamespaceOf(name) == kDrawingNamespace) return SkipElement();
    // Paragraphs are a space apart, and spaces, tabs and line breaks are a space.
    if (name == QV_TEXT "p" || name == QV_TEXT "h" || name == QV_TEXT "s" || name == QV_TEXT "tab" ||
        name == QV_TEXT "line-break")
      text_ += ' ';
  }

  void Text(std::string_view text) override {
    if (cellDepth_ != 0) text_ += text;
  }

  void End() override {
    if (depth() == cellDepth_) {
      cellDepth_ = 0;
      if (!typed_ && text_.find_first_not_of(' ') != std::string::npos) kind_ = TCellKind::Text;
      // A repeated cell fills each of its columns; only those within the counted ones matter.
      finder.Take({row_, column_, kind_, text_});
      const std::uint32_t last = std::min(Advanced(column_, columns_), kMaxTitleColumn + 1);
      for (std::uint32_t column = column_ + 1; column < last; ++column) finder.Take({row_, column, kind_, text_});
    } else if (depth() == tableDepth_) {
      Stop();  // the sheet is read
    }
  }

  bool inStyles_ = false;
  bool inBody_ = false;
  bool typed_ = false;
  std::size_t tableDepth_ = 0;
  std::size_t cellDepth_ = 0;
  std::uint32_t row_ = 0;
  std::uint32_t nextRow_ = 1;
  std::uint32_t column_ = 0;
  std::uint32_t columns_ = 1;
  std::uint32_t nextColumn_ = 1;
  TCellKind kind_ = TCellKind::Empty;
  std::string text_;
  std::string styleName_;
  std::set<std::string> hiddenStyles_;
};

}  // namespace

std::string OdfSheetHeading(const TPartFeed& bodyPart) {
  TOdfSheetHandler handler;
  bodyPart(handler);
  if (!handler.sheetFound) return "";
  const TSheetCell* cell = handler.finder.TitleCell();
  return SheetHeading(cell ? &cell->text : nullptr, handler.sheetName);
}

}  // namespace quorvane
