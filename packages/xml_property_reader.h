#pragma once
// A streaming reader of the property elements of one XML part, built on expat. It hands over each
// property element (a child of the innermost container) once the element is complete, so a part
// that breaks off keeps what was complete before the break.
//
// Safety: it reads through TXmlParser, which honours no DTD and no entity.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packages/xml_parser.h"

namespace quorvane {

// The most items one property element keeps (see TXmlElement::items).
constexpr std::size_t kMaxXmlItems = 1024;

struct TXmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // all text inside, entities decoded, at most kMaxPropertyTextBytes
  // The elements two levels down (the members of a list such as rdf:Seq inside the property), each
  // with its name, attributes and all text inside, at most kMaxXmlItems; their texts together stay
  // within the bound of `text`.
  std::vector<TXmlElement> items;

  // The value of the attribute of that name; "" when the element has none.
  std::string_view Attribute(std::string_view attributeName) const;
};

struct TXmlScope {
  // The elements from the root down to the properties' parent; "" matches any element.
  std::vector<std::string> containers;
  // A child of the root at which reading ends ("" for none): what follows it holds no properties.
  std::string stopAt;
  // Every innermost container on the path is read (several rdf:Description), not only the first.
  bool everyContainer = false;
  // The attributes of the innermost container are handed over too, each as a property element of
  // the attribute's name whose text is its value.
  bool attributesAreProperties = false;
};

class TXmlPropertyReader final : private TXmlHandler {
 public:
  TXmlPropertyReader(TXmlScope scope, std::function<void(const TXmlElement&)> onProperty);
  TXmlPropertyReader(const TXmlPropertyReader&) = delete;
  TXmlPropertyReader& operator=(const TXmlPropertyReader&) = delete;

  // Parses the next piece of the part (`last` for its final piece). False when reading is over: the
  // innermost container ended, the root is not the expected one, the stop element began, or the XML
  // is not well-formed (or declares a document type).
  bool Feed(std::span<const char> bytes, bool last) { return parser_.Feed(bytes, last); }
  // Reads a whole part held in memory.
  void ReadAll(std::span<const char> bytes) { Feed(bytes, true); }

  // Ends the read once the current property is handed over: the caller has what it needs.
  void Stop() {
    stopped_ = true;
    parser_.Stop();
  }

  // Whether the innermost container was opened: the part has the expected shape.
  bool ContainerSeen() const { return containerSeen_; }
  // Whether the root was the expected one.
  bool RootSeen() const { return rootSeen_; }

 private:
  void OnStart(std::string_view name, const char** attributes) override;
  void OnEnd() override;
  void OnText(std::string_view text) override;
  void StartItem(std::string_view name, const char** attributes);
  void HandOverAttributes(const char** attributes);

  TXmlScope scope_;
  std::function<void(const TXmlElement&)> onProperty_;
  TXmlParser parser_;
  std::size_t depth_ = 0;    // of the element being read; the root is 1
  std::size_t matched_ = 0;  // how many containers are open on the current path
  bool collecting_ = false;  // inside a property element
  bool inItem_ = false;      // inside an item of the property element
  bool stopped_ = false;
  bool textCut_ = false;  // the property's text reached its bound
  bool containerSeen_ = false;
  bool rootSeen_ = false;
  TXmlElement element_;
};

}  // namespace quorvane
