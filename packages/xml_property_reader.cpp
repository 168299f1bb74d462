#include "packages/xml_property_reader.h"

#include "packages/package_limits.h"
#include "packages/property_values.h"

namespace quorvane {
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
  textCut_ = !AppendWithinBound(element_.text, text, kMaxPropertyTextBytes);
}

void TXmlPropertyReader::OnStart(std::string_view name, const char** attributes) {
  ++depth_;
  if (collecting_) return;  // a child of a property element only adds its text
  const std::size_t containers = scope_.containers.size();
  if (depth_ == 2 && !scope_.stopAt.empty() && name == scope_.stopAt) return Stop();
  if (depth_ <= containers && matched_ == depth_ - 1) {
    const std::string& expected = scope_.containers[depth_ - 1];
    if (expected.empty() || name == expected) {
      matched_ = depth_;
      rootSeen_ = true;
      containerSeen_ = containerSeen_ || depth_ == containers;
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
    textCut_ = false;
    for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr; attribute += 2) {
      element_.attributes.emplace_back(attribute[0], attribute[1]);
    }
  }
}

void TXmlPropertyReader::OnEnd() {
  const std::size_t containers = scope_.containers.size();
  if (collecting_ && depth_ == containers + 1) {
    collecting_ = false;
    onProperty_(element_);
  } else if (!collecting_ && depth_ == matched_) {
    --matched_;
    if (depth_ == containers) Stop();  // the properties are all read
  }
  --depth_;
}

}  // namespace quorvane
