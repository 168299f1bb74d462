#include "packages/office_xml_heading.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "packages/word_heading.h"
#include "platform/sheet_title.h"

namespace quorvane {
namespace {

#define QV_SS "urn:schemas-microsoft-com:office:spreadsheet|"
#define QV_X "urn:schemas-microsoft-com:office:excel|"

// Rows and columns past any real sheet's are held at this.
constexpr std::uint32_t kBeyondAnyIndex = 1u << 30;

// A number of ss:Index, ss:Span or ss:MergeAcross; nullopt when it is none.
std::optional<std::uint32_t> ParseNumber(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  return error == std::errc() ? std::min(value, kBeyondAnyIndex) : kBeyondAnyIndex;
}

std::uint32_t Advanced(std::uint32_t index, std::uint32_t count) { return std::min(index + count, kBeyondAnyIndex); }

class TSpreadsheetXmlHandler final : public TXmlTreeHandler {
 public:
  std::optional<std::string> heading;

  // After the read: a sheet cut off by the bound before its options counts as visible.
  void Finish() {
    if (!heading && sheetDepth_ != 0) Decide();
  }

 private:
  void Start(std::string_view name, const char** attributes) override {
    if (depth() == 1) {
      if (name != QV_SS "Workbook") Stop();
      return;
    }
    if (depth() == 2) {
      if (name != QV_SS "Worksheet") return SkipElement();
      sheetDepth_ = depth();
      finder_ = TTitleRowFinder();
      sheetName_ = AttributeValue(attributes, QV_SS "Name");
      hidden_ = false;
      nextRow_ = 1;
      return;
    }
    if (depth() == 3) {
      inTable_ = name == QV_SS "Table";
      inOptions_ = name == QV_X "WorksheetOptions";
      return;
    }
    if (inOptions_) {
      if (depth() == 4 && name == QV_X "Visible") CollectElementText();
      return;
    }
    if (!inTable_) return;
    if (depth() == 4 && name == QV_SS "Row") return StartRow(attributes);
    if (depth() == 5 && name == QV_SS "Cell") {
      column_ = ParseNumber(AttributeValue(attributes, QV_SS "Index")).value_or(nextColumn_);
      nextColumn_ = Advanced(column_, ParseNumber(AttributeValue(attributes, QV_SS "MergeAcross")).value_or(0) + 1);
      kind_ = TCellKind::Empty;
      text_.clear();
    } else if (depth() == 6 && name == QV_SS "Data") {
      kind_ = AttributeValue(attributes, QV_SS "Type") == "String" ? TCellKind::Text : TCellKind::Other;
      dataDepth_ = depth();
    }
  }

  void StartRow(const char** attributes) {
    row_ = ParseNumber(AttributeValue(attributes, QV_SS "Index")).value_or(nextRow_);
    nextRow_ = Advanced(row_, ParseNumber(AttributeValue(attributes, QV_SS "Span")).value_or(0) + 1);
    nextColumn_ = 1;
    if (finder_.Past(row_)) SkipElement();  // the rows after the title row are passed over unread
  }

  void Text(std::string_view text) override {
    if (dataDepth_ != 0) text_ += text;  // rich text (html:Font, html:B, ...) included
  }

  void End() override {
    if (depth() == dataDepth_) {
      dataDepth_ = 0;
    } else if (depth() == 5 && inTable_) {
      finder_.Take({row_, column_, kind_, text_});
    } else if (depth() == 4 && inOptions_ && !Collected().empty()) {
      const std::string& visible = Collected();
      hidden_ = hidden_ || visible == "SheetHidden" || visible == "SheetVeryHidden";
      Collected().clear();
    } else if (depth() == 3) {
      inTable_ = inOptions_ = false;
    } else if (depth() == sheetDepth_) {
      if (!hidden_) {
        Decide();
        Stop();
      }
      sheetDepth_ = 0;
    }
  }

  void Decide() {
    const TSheetCell* cell = finder_.TitleCell();
    heading = SheetHeading(cell ? &cell->text : nullptr, sheetName_);
  }

  TTitleRowFinder finder_;
  std::string sheetName_;
  bool hidden_ = false;
  bool inTable_ = false;
  bool inOptions_ = false;
  std::size_t sheetDepth_ = 0;
  std::size_t dataDepth_ = 0;
  std::uint32_t row_ = 0;
  std::uint32_t nextRow_ = 1;
  std::uint32_t column_ = 0;
  std::uint32_t nextColumn_ = 1;
  TCellKind kind_ = TCellKind::Empty;
  std::string text_;
};

}  // namespace

std::string OfficeXmlHeading(const TPartFeed& file, TOfficeXmlKind kind) {
  if (kind == TOfficeXmlKind::WordDocument) return WordDocumentHeading(file, TitleStyleIds(file)).value_or("");
  if (kind != TOfficeXmlKind::Workbook) return "";
  TSpreadsheetXmlHandler handler;
  file(handler);
  handler.Finish();
  return handler.heading.value_or("");
}

}  // namespace quorvane
