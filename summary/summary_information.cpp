#include "summary/summary_information.h"

namespace quorvane {

TSummaryInformation* SummaryInfo = nullptr;

void TSummaryInformation::Clear() { *this = TSummaryInformation(); }

void TSummaryInformation::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TSummaryInformation*>(&source)) {
    *this = *other;
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace quorvane
