#pragma once
// What each field label contributes to a new name.
#include <optional>
#include <string>

#include "platform/date_time.h"
#include "summary/summary_information.h"

namespace quorvane {

// The value behind one of the eighteen field labels, compared exactly; nullopt for any other text.
// Dates come in the pattern "dd-mm-yyyy hh-mm", counts in decimal, texts untouched.
std::optional<std::string> FieldValue(const std::string& label, const TSummaryInformation& info);

// "dd-mm-yyyy hh-mm": 0 gives 30-12-1899 00-00.
std::string FormatNameDateTime(TDateTime value);

}  // namespace quorvane
