/*
 * Finds a Word document's heading in two steps: TitleStyleIds gathers the ids of the styles named
 * Title, and WordDocumentHeading then reads the body and offers each finished paragraph to
 * THeadingChoice with whether its style is among those ids. The ids must therefore be known before
 * the body is read. Both handlers accept the root of a separate part as well as that of a Word
 * 2003 document, which holds styles and body together, and stop once the rest cannot matter.
 */
#include "packages/word_heading.h"

#include <vector>

#include "packages/heading_choice.h"
#include "packages/office_xml.h"

namespace quorvane {
namespace {

constexpr std::string_view kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kStrictWordNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
// Word 2003 XML: one file whose w:wordDocument holds w:styles and w:body.
constexpr std::string_view kWord2003Root = "wordDocument";

// The w:val attribute's name in the namespace the part uses.
std::string ValueAttribute(std::string_view wordNamespace) {
  // Built from the root's own namespace, since attributes are matched by their full name and three
  // namespaces are possible.
  return std::string(wordNamespace) + kXmlNamespaceSeparator + "val";
}

class TTitleStylesHandler final : public TXmlTreeHandler {
 public:
  std::set<std::string> ids;

 private:
  void Start(std::string_view name, const char** attributes) override {
    const std::string_view ns = NamespaceOf(name);
    if (!IsWordNamespace(ns)) {
      // Only a foreign root ends the reading; a foreign element further down is merely ignored.
      if (depth() == 1) Stop();
      return;
    }
    const std::string_view local = LocalName(name);
    if (depth() == 1) {
      if (local == "styles") {
        stylesDepth_ = 1;
      } else if (local != kWord2003Root) {
        Stop();
      }
      valueName_ = ValueAttribute(ns);
      styleIdName_ = std::string(ns) + kXmlNamespaceSeparator + "styleId";
    } else if (stylesDepth_ == 0) {
      if (depth() == 2 && local == "styles") stylesDepth_ = 2;  // inside a Word 2003 document
    } else if (depth() == stylesDepth_ + 1 && local == "style") {
      // Set anew at each style, so that the name found one level deeper is matched with the id of
      // its own style.
      styleId_ = AttributeValue(attributes, styleIdName_);
    } else if (depth() == stylesDepth_ + 2 && local == "name" &&
               EqualsIgnoringCase(AttributeValue(attributes, valueName_), "Title")) {
      ids.insert(styleId_);
    }
  }
  void End() override {
    if (depth() == stylesDepth_) Stop();  // the styles are read
  }

  // The depth of w:styles: 1 in a styles part, 2 in a Word 2003 document, 0 until it is met.
  // Styles are one level below and their names two, so names are at depth 3 or 4.
  std::size_t stylesDepth_ = 0;
  std::string valueName_;
  std::string styleIdName_;
  std::string styleId_;
};

class TWordBodyHandler final : public TXmlTreeHandler {
 public:
  explicit TWordBodyHandler(const std::set<std::string>& titleStyleIds) : titleStyleIds_(titleStyleIds) {}

  bool isDocument = false;
  THeadingChoice choice;

 private:
  void Start(std::string_view name, const char** attributes) override {
    if (name == kMarkupFallbackName) return SkipElement();
    const std::string_view ns = NamespaceOf(name);
    const std::string_view local = LocalName(name);
    if (depth() == 1) {
      isDocument = IsWordNamespace(ns) && (local == "document" || local == kWord2003Root);
      if (!isDocument) return Stop();
      valueName_ = ValueAttribute(ns);
      return;
    }
    if (!IsWordNamespace(ns)) return;
    if (depth() == 2) {
      inBody_ = local == "body";
      return;
    }
    if (!inBody_) return;
    // Text deleted or moved elsewhere under change tracking is not part of the document as it now
    // reads, so the whole element is skipped, runs included.
    if (local == "del" || local == "moveFrom") return SkipElement();
    if (local == "p") {
      if (paragraphDepth_ != 0) return SkipElement();  // a text box's paragraph inside this one
      // Kept because the depth varies: a paragraph directly in the body is at 3, one in a table
      // cell (w:tbl, w:tr, w:tc) at 6.
      paragraphDepth_ = depth();
      Collected().clear();
      style_.clear();
      return;
    }
    if (paragraphDepth_ == 0) return;
    if (local == "pPr" && depth() == paragraphDepth_ + 1) {
      // The exact depths keep out the former properties that a tracked change stores in
      // w:pPrChange: for a paragraph at depth 3 the current w:pStyle is at 5 and the former one at
      // 7.
      propertiesDepth_ = depth();
    } else if (local == "pStyle" && propertiesDepth_ != 0 && depth() == propertiesDepth_ + 1) {
      style_ = AttributeValue(attributes, valueName_);
    } else if (local == "r") {
      runDepths_.push_back(depth());  // a run may hold runs (ruby text and its base)
    } else if (!runDepths_.empty() && depth() == runDepths_.back() + 1) {
      // Only direct children of the innermost open run count. The tab stops in a paragraph's
      // w:tabs are also named w:tab, but are no children of a run and so add no space.
      if (local == "t") {
        CollectElementText();
      } else if (local == "tab" || local == "br" || local == "cr") {
        Collected() += ' ';
      }
    }
  }

  void End() override {
    if (!runDepths_.empty() && depth() == runDepths_.back()) {
      runDepths_.pop_back();
    } else if (depth() == propertiesDepth_) {
      propertiesDepth_ = 0;
    } else if (depth() == paragraphDepth_) {
      paragraphDepth_ = 0;
      // Without a title style the first paragraph with text is the heading: nothing after it counts.
      if (!choice.Take(Collected(), !style_.empty() && titleStyleIds_.contains(style_)) ||
          (titleStyleIds_.empty() && !choice.Heading().empty()))
        Stop();
    } else if (depth() == 2 && inBody_) {
      Stop();  // the body is read
    }
  }

  // A reference, so the set must outlive the handler; WordDocumentHeading keeps to this by using
  // the handler only within its own call.
  const std::set<std::string>& titleStyleIds_;
  std::string valueName_;
  bool inBody_ = false;
  std::size_t paragraphDepth_ = 0;
  std::size_t propertiesDepth_ = 0;
  std::vector<std::size_t> runDepths_;
  // Empty when the paragraph names no style, which is never taken as a title, even if the set
  // holds an empty id.
  std::string style_;
};

}  // namespace

bool IsWordNamespace(std::string_view namespaceUri) {
  return namespaceUri == kWordNamespace || namespaceUri == kStrictWordNamespace || namespaceUri == kWordXmlNamespace;
}

std::set<std::string> TitleStyleIds(const TPartFeed& stylesPart) {
  TTitleStylesHandler handler;
  stylesPart(handler);
  return std::move(handler.ids);
}

std::optional<std::string> WordDocumentHeading(const TPartFeed& documentPart,
                                               const std::set<std::string>& titleStyleIds) {
  TWordBodyHandler handler(titleStyleIds);
  documentPart(handler);
  if (!handler.isDocument) return std::nullopt;
  return handler.choice.Heading();
}

}  // namespace quorvane
