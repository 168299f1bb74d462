#pragma once
// Which property element fills which field: a table of rules applied to the elements a
// TXmlPropertyReader hands over, for the package record or any other record of fields.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "packages/package_properties.h"
#include "packages/xml_property_reader.h"

namespace quorvane {

template <class TRecord>
struct TPropertyRuleFor {
  std::string_view name;  // namespace URI, '|', local name
  void (*store)(TRecord&, const TXmlElement&);
  bool repeatable = false;  // every element counts (keywords); otherwise the first one wins
};

template <class TRecord>
class TPropertyRulesFor {
 public:
  TPropertyRulesFor(std::span<const TPropertyRuleFor<TRecord>> rules, TRecord& record)
      : rules_(rules), record_(record), seen_(rules.size()) {}

  void Apply(const TXmlElement& element) {
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      const TPropertyRuleFor<TRecord>& rule = rules_[i];
      if (rule.name != element.name) continue;
      if (rule.repeatable || !seen_[i]) rule.store(record_, element);
      seen_[i] = true;
      return;
    }
  }

 private:
  std::span<const TPropertyRuleFor<TRecord>> rules_;
  TRecord& record_;
  std::vector<bool> seen_;  // which rules have had their element
};

using TPropertyRule = TPropertyRuleFor<TPackageProperties>;
using TPropertyRules = TPropertyRulesFor<TPackageProperties>;

}  // namespace quorvane
