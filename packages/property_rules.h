#pragma once
// Which property element fills which field: a table of rules applied to the elements a
// TXmlPropertyReader hands over.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "packages/package_properties.h"
#include "packages/xml_property_reader.h"

namespace quorvane {

using TPropertyStore = void (*)(TPackageProperties&, const TXmlElement&);

struct TPropertyRule {
  std::string_view name;  // namespace URI, '|', local name
  TPropertyStore store;
  bool repeatable = false;  // every element counts (keywords); otherwise the first one wins
};

class TPropertyRules {
 public:
  TPropertyRules(std::span<const TPropertyRule> rules, TPackageProperties& properties)
      : rules_(rules), properties_(properties), seen_(rules.size()) {}

  void Apply(const TXmlElement& element) {
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      const TPropertyRule& rule = rules_[i];
      if (rule.name != element.name) continue;
      if (rule.repeatable || !seen_[i]) rule.store(properties_, element);
      seen_[i] = true;
      return;
    }
  }

 private:
  std::span<const TPropertyRule> rules_;
  TPackageProperties& properties_;
  std::vector<bool> seen_;  // which rules have had their element
};

}  // namespace quorvane
