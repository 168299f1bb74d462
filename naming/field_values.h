#pragma once
// What each field label contributes to a new name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"
#include "summary/summary_information.h"

namespace quorvane {

// The nineteen field labels, in the order the window lists them.
std::vector<std::string_view> FieldLabels();

// The value behind one of the nineteen field labels, compared exactly; nullopt for any other text.
// Dates come in the name's date pattern (see FormatNameDateTime), the editing time as a duration,
// counts in decimal, texts (the heading too) untouched.
std::optional<std::string> FieldValue(const std::string& label, const TSummaryInformation& info, bool isoDates);

// "dd-mm-yyyy hh-mm", or "yyyy-mm-dd hh-mm" with `isoDates`, which sorts by date; "" for the zero
// date-time, which stands for a date the document does not have.
std::string FormatNameDateTime(TDateTime value, bool isoDates);

// Whole minutes as "45m", "1h30m" or "26h05m"; "" for no editing time (0 or less).
std::string FormatEditDuration(std::int32_t minutes);

}  // namespace quorvane
