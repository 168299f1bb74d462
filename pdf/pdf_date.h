#pragma once
// The dates of a PDF's document information (ISO 32000-1 7.9.4) as local dates.
#include <string_view>

#include "platform/date_time.h"

namespace quorvane {

// A PDF date, D:YYYYMMDDHHmmSSOHH'mm', as producers write it: the fields after YYYY may stop after
// any of them, the D: prefix and the apostrophes may be missing, O is +, - or Z (after a whole date
// at least); fractional seconds are dropped, an apostrophe after Z and anything after a complete
// zone are ignored, and PDF white space at either end too. With a zone the moment becomes local
// time with the offset in force then; without one it is local time as written. 0 (absent) for
// anything else (a year that is not four digits, free text) and by the package date rules
// (impossible values, local years outside 1601..9999). `text` is the string decoded to UTF-8.
TDateTime ParsePdfDate(std::string_view text);

}  // namespace quorvane
