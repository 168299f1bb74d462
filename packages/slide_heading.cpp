/*
 * Streams PresentationML parts through handlers that judge each element by its depth, namespace
 * and local name. The presentation part yields the relationship id of its first slide, and a slide
 * part yields its heading. Both handlers stop the reading once the answer is settled. In the slide
 * handler a shape's text gathers between the start and the end of the shape, and is then offered
 * to THeadingChoice together with whether the shape is a title.
 */
#include "packages/slide_heading.h"

#include "packages/heading_choice.h"

namespace quorvane {
namespace {

constexpr std::string_view kPresentationNamespace = "http://schemas.openxmlformats.org/presentationml/2006/main";
constexpr std::string_view kStrictPresentationNamespace = "http://purl.oclc.org/ooxml/presentationml/main";
constexpr std::string_view kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kStrictDrawingNamespace = "http://purl.oclc.org/ooxml/drawingml/main";
constexpr std::string_view kRelationshipIdNames[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships|id",
    "http://purl.oclc.org/ooxml/officeDocument/relationships|id"};

bool IsPresentationNamespace(std::string_view ns) {
  return ns == kPresentationNamespace || ns == kStrictPresentationNamespace;
}

bool IsDrawingNamespace(std::string_view ns) { return ns == kDrawingNamespace || ns == kStrictDrawingNamespace; }

class TSlideListHandler final : public TXmlTreeHandler {
 public:
  // Unset until the root proves to be a presentation, then empty until a slide with an id is met,
  // so a wrong part can be told from an empty list.
  std::optional<std::string> firstId;

 private:
  void Start(std::string_view name, const char** attributes) override {
    const bool presentation = IsPresentationNamespace(NamespaceOf(name));
    const std::string_view local = LocalName(name);
    if (depth() == 1) {
      if (!presentation || local != "presentation") return Stop();
      firstId = "";
    } else if (depth() == 2) {
      inList_ = presentation && local == "sldIdLst";
    } else if (depth() == 3 && inList_ && presentation && local == "sldId") {
      for (const std::string_view idName : kRelationshipIdNames) {
        // An empty value counts as absent, so the strict name cannot wipe out an id found under
        // the transitional one.
        if (const std::string_view id = AttributeValue(attributes, idName); !id.empty()) firstId = id;
      }
      // Only the first slide entry counts, even when it carries no id; firstId then stays empty.
      Stop();
    }
  }
  void End() override {
    if (depth() == 2 && inList_) Stop();  // a list without slides
  }

  bool inList_ = false;
};

class TSlideHandler final : public TXmlTreeHandler {
 public:
  THeadingChoice choice;

 private:
  void Start(std::string_view name, const char** attributes) override {
    if (name == kMarkupFallbackName) return SkipElement();
    const std::string_view ns = NamespaceOf(name);
    const std::string_view local = LocalName(name);
    if (depth() == 1) {
      if (!IsPresentationNamespace(ns) || local != "sld") Stop();
      return;
    }
    // Nothing before the shape tree counts; once its depth is known, shapes are looked for at any
    // depth below it.
    if (treeDepth_ == 0) {
      if (IsPresentationNamespace(ns) && local == "spTree") treeDepth_ = depth();
      return;
    }
    if (IsPresentationNamespace(ns)) {
      if (local == "sp") {
        // A shape within a shape is passed over whole, so shapeDepth_ and the collected text stay
        // those of the outer one.
        if (shapeDepth_ != 0) return SkipElement();
        // Recorded rather than fixed, because groups push shapes deeper: with the tree at depth 3,
        // a shape directly in it is at 4 and one inside a group at 5.
        shapeDepth_ = depth();
        Collected().clear();
        isTitle_ = false;
      } else if (local == "ph" && shapeDepth_ != 0) {
        const std::string_view type = AttributeValue(attributes, "type");
        isTitle_ = type == "title" || type == "ctrTitle";
      }
    } else if (shapeDepth_ != 0 && IsDrawingNamespace(ns)) {
      if (local == "t") {
        CollectElementText();
      } else if (local == "p") {
        paragraphDepth_ = depth();
      } else if (local == "br") {
        Collected() += ' ';
      }
    }
  }

  void End() override {
    if (depth() == shapeDepth_) {
      shapeDepth_ = 0;
      if (!choice.Take(Collected(), isTitle_)) Stop();
    } else if (depth() == paragraphDepth_) {
      paragraphDepth_ = 0;
      Collected() += ' ';
    } else if (depth() == treeDepth_) {
      Stop();
    }
  }

  // In these three depths 0 means "not inside one"; no closing element can match it, as the root
  // itself has depth 1.
  std::size_t treeDepth_ = 0;
  std::size_t shapeDepth_ = 0;
  std::size_t paragraphDepth_ = 0;
  bool isTitle_ = false;
};

}  // namespace

std::optional<std::string> FirstSlideRelationshipId(const TPartFeed& presentationPart) {
  TSlideListHandler handler;
  presentationPart(handler);
  return handler.firstId;
}

std::string SlideHeading(const TPartFeed& slidePart) {
  TSlideHandler handler;
  slidePart(handler);
  return handler.choice.Heading();
}

}  // namespace quorvane
