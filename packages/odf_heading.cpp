#include "packages/odf_heading.h"

#include <map>
#include <set>

#include "packages/heading_choice.h"
#include "packages/odf_sheet_heading.h"

namespace quorvane {
namespace {

#define QV_OFFICE "urn:oasis:names:tc:opendocument:xmlns:office:1.0|"
#define QV_STYLE "urn:oasis:names:tc:opendocument:xmlns:style:1.0|"
#define QV_TEXT "urn:oasis:names:tc:opendocument:xmlns:text:1.0|"
#define QV_DRAW "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0|"
#define QV_PRESENTATION "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0|"

constexpr std::string_view kDrawingNamespace = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr std::string_view kTitleStyleName = "Title";

// Elements whose content is no text of the page: notes and annotations, the deleted text and
// history of tracked changes ([ODF 1.3] Part 3, 5.5), and slide notes.
constexpr std::string_view kNotText[] = {QV_TEXT "note", QV_OFFICE "annotation", QV_TEXT "tracked-changes",
                                         QV_PRESENTATION "notes"};
// Elements that stand for white space inside a paragraph ([ODF 1.3] Part 3, 6.1.2 to 6.1.5). A run
// of text:s counts as one space, which is what HeadingText makes of any run.
constexpr std::string_view kSpaces[] = {QV_TEXT "s", QV_TEXT "tab", QV_TEXT "line-break"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  for (const std::string_view candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

bool IsParagraph(std::string_view name) { return name == QV_TEXT "p" || name == QV_TEXT "h"; }

struct TParagraphStyle {
  std::string parent;
  bool namedTitle = false;
};

class TOdfHeadingHandler final : public TXmlTreeHandler {
 public:
  THeadingChoice choice;
  // Whether the body is a spreadsheet's, which has a heading of its own kind.
  bool spreadsheet = false;

  // A new part: its own tree, the styles and the choice so far kept.
  void BeginPart() {
    kind_ = TKind::Unknown;
    inStyles_ = inAutomaticStyles_ = inBody_ = false;
    stylesPart_ = false;
    paragraphDepth_ = frameDepth_ = pageDepth_ = 0;
  }
  bool Over() const { return over_ || choice.Made(); }

 private:
  enum class TKind { Unknown, Text, Presentation };

  void Start(std::string_view name, const char** attributes) override {
    if (depth() == 1) {
      stylesPart_ = name == QV_OFFICE "document-styles";
      if (!stylesPart_ && name != QV_OFFICE "document" && name != QV_OFFICE "document-content") Stop();
      return;
    }
    if (depth() == 2) {
      inStyles_ = name == QV_OFFICE "styles";
      // A styles part's automatic styles serve its headers and footers, not the body.
      inAutomaticStyles_ = !stylesPart_ && name == QV_OFFICE "automatic-styles";
      inBody_ = name == QV_OFFICE "body";
      return;
    }
    if (inStyles_ || inAutomaticStyles_) return StartStyle(name, attributes);
    if (!inBody_) return;
    if (depth() == 3) {
      kind_ = name == QV_OFFICE "text" ? TKind::Text : name == QV_OFFICE "presentation" ? TKind::Presentation : kind_;
      if (kind_ == TKind::Unknown) {
        spreadsheet = name == QV_OFFICE "spreadsheet";
        over_ = true;  // a spreadsheet, or a drawing, which has no heading
        Stop();
      }
      return;
    }
    if (IsOneOf(name, kNotText)) return SkipElement();
    if (kind_ == TKind::Text) {
      StartInText(name, attributes);
    } else {
      StartInPresentation(name, attributes);
    }
  }

  void StartStyle(std::string_view name, const char** attributes) {
    if (depth() != 3 || name != QV_STYLE "style" || AttributeValue(attributes, QV_STYLE "family") != "paragraph")
      return;
    const std::string styleName(AttributeValue(attributes, QV_STYLE "name"));
    TParagraphStyle style{std::string(AttributeValue(attributes, QV_STYLE "parent-style-name")),
                          EqualsIgnoringCase(styleName, kTitleStyleName) ||
                              EqualsIgnoringCase(AttributeValue(attributes, QV_STYLE "display-name"), kTitleStyleName)};
    // Paragraphs name automatic styles first: they are looked up before the common ones.
    (inAutomaticStyles_ ? automaticStyles_ : commonStyles_)[styleName] = std::move(style);
  }

  void StartInText(std::string_view name, const char** attributes) {
    if (NamespaceOf(name) == kDrawingNamespace) return SkipElement();  // shapes and their text boxes
    if (IsParagraph(name)) {
      if (paragraphDepth_ != 0) return SkipElement();
      paragraphDepth_ = depth();
      style_ = AttributeValue(attributes, QV_TEXT "style-name");
      text_.clear();
    } else if (paragraphDepth_ != 0 && IsOneOf(name, kSpaces)) {
      text_ += ' ';
    }
  }

  void StartInPresentation(std::string_view name, const char** attributes) {
    if (pageDepth_ == 0) {
      if (name == QV_DRAW "page") pageDepth_ = depth();
      return;
    }
    if (name == QV_DRAW "frame" || name == QV_DRAW "custom-shape") {  // a custom shape holds its text itself
      if (frameDepth_ != 0) return SkipElement();
      frameDepth_ = depth();
      isTitle_ = AttributeValue(attributes, QV_PRESENTATION "class") == "title";
      text_.clear();
    } else if (frameDepth_ != 0 && IsParagraph(name)) {
      if (paragraphDepth_ == 0) paragraphDepth_ = depth();
    } else if (paragraphDepth_ != 0 && IsOneOf(name, kSpaces)) {
      text_ += ' ';
    }
  }

  void End() override {
    if (depth() == paragraphDepth_) {
      paragraphDepth_ = 0;
      if (kind_ == TKind::Presentation) {
        text_ += ' ';
      } else if (!choice.Take(text_, IsTitleStyle(style_))) {
        Stop();
      }
    } else if (depth() == frameDepth_) {
      frameDepth_ = 0;
      if (!choice.Take(text_, isTitle_)) Stop();
    } else if (depth() == pageDepth_ || (depth() == 3 && inBody_)) {
      over_ = true;  // the first page, or the text, is read
      Stop();
    }
  }

  void Text(std::string_view text) override {
    if (paragraphDepth_ != 0) text_ += text;
  }

  // Whether the style, or one of its parents, is named "Title" ([ODF 1.3] Part 3, 16.2: a style
  // inherits from its parent). Each style is looked at once, so a loop of parents ends.
  bool IsTitleStyle(const std::string& styleName) const {
    std::set<std::string> seen;
    std::string name = styleName;
    const auto automatic = automaticStyles_.find(name);
    if (automatic != automaticStyles_.end()) {
      if (automatic->second.namedTitle) return true;
      name = automatic->second.parent;
    }
    while (!name.empty() && seen.insert(name).second) {
      if (EqualsIgnoringCase(name, kTitleStyleName)) return true;
      const auto common = commonStyles_.find(name);
      if (common == commonStyles_.end()) return false;
      if (common->second.namedTitle) return true;
      name = common->second.parent;
    }
    return false;
  }

  TKind kind_ = TKind::Unknown;
  bool stylesPart_ = false;
  bool inStyles_ = false;
  bool inAutomaticStyles_ = false;
  bool inBody_ = false;
  bool over_ = false;
  bool isTitle_ = false;
  std::size_t paragraphDepth_ = 0;
  std::size_t frameDepth_ = 0;
  std::size_t pageDepth_ = 0;
  std::string style_;
  std::string text_;
  std::map<std::string, TParagraphStyle> automaticStyles_;
  std::map<std::string, TParagraphStyle> commonStyles_;
};

}  // namespace

std::string OdfHeading(std::span<const TPartFeed> parts) {
  TOdfHeadingHandler handler;
  for (const TPartFeed& part : parts) {
    handler.BeginPart();
    part(handler);
    if (handler.Over()) break;
  }
  // The body is in the last part, which is read again for its first sheet.
  if (handler.spreadsheet) return OdfSheetHeading(parts.back());
  return handler.choice.Heading();
}

}  // namespace quorvane
