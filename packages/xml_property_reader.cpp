/*
 * Turns the event stream of one XML part into calls of onProperty_, one per finished property
 * element. OnStart follows the path in scope_ with two counters, depth_ for the nesting and
 * matched_ for the containers open on that path, and starts collecting one level below the last
 * container. OnText fills element_ while that lasts, and OnEnd hands it over. Stop ends the parse
 * as soon as the scope has no more to give.
 */
#include "packages/xml_property_reader.h"

#include "packages/package_limits.h"
#include "packages/property_values.h"

namespace quorvane {
// The view points into this element's strings. An attribute with an empty value looks the same as
// a missing one.
std::string_view TXmlElement::Attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return value;
  }
  return {};
}

TXmlPropertyReader::TXmlPropertyReader(TXmlScope scope, std::function<void(const TXmlElement&)> onProperty)
    : scope_(std::move(scope)), onProperty_(std::move(onProperty)), parser_(*this) {}

void TXmlPropertyReader::OnText(std::string_view text) {
  if (!collecting_ || textCut_) return;
  // Once a character did not fit, nothing after it is kept either.
  const std::size_t before = element_.text.size();
  textCut_ = !AppendWithinBound(element_.text, text, kMaxPropertyTextBytes);
  // An item keeps what the element's text kept of the piece, so items never pass its bound.
  if (inItem_) element_.items.back().text.append(element_.text, before);
}

namespace {

void CopyAttributes(const char** attributes, TXmlElement& element) {
  for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr; attribute += 2) {
    element.attributes.emplace_back(attribute[0], attribute[1]);
  }
}

}  // namespace

// Past the item bound inItem_ stays false, so the text of a further item still reaches the
// property but no item.
void TXmlPropertyReader::StartItem(std::string_view name, const char** attributes) {
  if (element_.items.size() >= kMaxXmlItems) return;
  inItem_ = true;
  TXmlElement& item = element_.items.emplace_back();
  item.name = name;
  CopyAttributes(attributes, item);
}

void TXmlPropertyReader::HandOverAttributes(const char** attributes) {
  // stopped_ is tested each time because onProperty_ may call Stop, which cannot break this loop.
  for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr && !stopped_;
       attribute += 2) {
    TXmlElement property;
    property.name = attribute[0];
    AppendWithinBound(property.text, attribute[1], kMaxPropertyTextBytes);
    onProperty_(property);
  }
}

void TXmlPropertyReader::OnStart(std::string_view name, const char** attributes) {
  ++depth_;
  const std::size_t containers = scope_.containers.size();
  if (collecting_) {  // a child of a property element only adds its text, and is an item two levels down
    // With 2 containers the property is at depth 3, its list at 4 and the items at 5.
    if (depth_ == containers + 3) StartItem(name, attributes);
    return;
  }
  if (depth_ == 2 && !scope_.stopAt.empty() && name == scope_.stopAt) return Stop();
  // A container that does not match leaves matched_ behind depth_, so everything below it is
  // skipped.
  if (depth_ <= containers && matched_ == depth_ - 1) {
    const std::string& expected = scope_.containers[depth_ - 1];
    if (expected.empty() || name == expected) {
      matched_ = depth_;
      rootSeen_ = true;
      containerSeen_ = containerSeen_ || depth_ == containers;
      if (depth_ == containers && scope_.attributesAreProperties) HandOverAttributes(attributes);
    } else if (depth_ == 1) {
      Stop();  // not the part we are looking for
    }
    return;
  }
  if (matched_ == containers && depth_ == containers + 1) {
    collecting_ = true;
    element_.name = name;
    element_.attributes.clear();
    element_.text.clear();
    element_.items.clear();
    textCut_ = false;
    CopyAttributes(attributes, element_);
  }
}

void TXmlPropertyReader::OnEnd() {
  const std::size_t containers = scope_.containers.size();
  if (collecting_ && depth_ == containers + 3) inItem_ = false;
  if (collecting_ && depth_ == containers + 1) {
    collecting_ = false;
    // element_ is reused for the next property, so the callback must copy what it keeps.
    onProperty_(element_);
  } else if (!collecting_ && depth_ == matched_) {
    --matched_;
    if (depth_ == containers && !scope_.everyContainer) Stop();  // the properties are all read
  }
  --depth_;
}

}  // namespace quorvane
