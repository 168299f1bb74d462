#pragma once
// Which property element fills which field: a table of rules applied to the elements a
// TXmlPropertyReader hands over.
#include <set>
#include <span>
#include <string>
#include <string_view>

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
      : rules_(rules), properties_(properties) {}

  void Apply(const TXmlElement& element) {
    for (const TPropertyRule& rule : rules_) {
      if (rule.name != element.name) continue;
      if (rule.repeatable || seen_.insert(element.name).second) rule.store(properties_, element);
      return;
    }
  }

 private:
  std::span<const TPropertyRule> rules_;
  TPackageProperties& properties_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace quorvane
