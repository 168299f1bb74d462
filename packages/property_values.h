#pragma once
// Turning the texts of XML property elements into counts, dates and durations (leading and
// trailing XML white space is ignored, as XML Schema's number and date types do).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace quorvane {

// A decimal integer 0..2147483647; 0 for anything else.
std::int32_t ParseCount(std::string_view text);

// An ISO 8601 date as properties write it: YYYY, YYYY-MM, YYYY-MM-DD or YYYY-MM-DDThh:mm[:ss[.f]],
// the last two optionally followed by Z or +hh:mm / -hh:mm. With a zone the moment is converted to
// local time with the offset in force at that moment; without one it is local time as written.
// Missing month and day are 1, a missing time 0, fractions of seconds are dropped. 0 (absent) for
// impossible values, local years outside 1601..9999, and 1601-01-01T00:00:00 (the "never" of
// Office, with any zone or none).
TDateTime ParsePropertyDate(std::string_view text);

// The local TDateTime of the parts of a written date (missing ones filled in as above) in the zone
// `zone` minutes east of UTC, or in local time as written when there is none; 0 (absent) by the
// same rules as ParsePropertyDate.
TDateTime LocalPropertyDate(const DateTimeParts& parts, std::optional<int> zone);

// An ISO 8601 duration (PT1H2M3S, P1DT2H, P2W...) in whole minutes rounded down, clamped to
// 2147483647. A year counts 365 days and a month 30, as no calendar anchors them. 0 for anything
// that is no duration, and for negative ones.
std::int32_t ParseDurationMinutes(std::string_view text);

}  // namespace quorvane
