#pragma once
// FILETIME values (64-bit counts of 100-nanosecond intervals since 1 January 1601 UTC) and the
// steps that turn one into a local calendar date: UTC to local time, the DOS date and time form,
// and the DOS form to a TDateTime.
#include <cstdint>

#include "platform/date_time.h"

namespace quorvane {

using TFileTime = std::uint64_t;

// The FILETIME of the same moment in the system's time zone (TZ), with the offset in force at
// that moment. False when the moment lies outside what the system can convert.
bool FileTimeToLocalFileTime(TFileTime utc, TFileTime& local);

// The DOS date (high 16 bits) and time (low 16 bits) of a FILETIME, seconds rounded down to even.
// False outside the years 1980 to 2107 that the DOS form can hold.
bool FileTimeToDosDateTime(TFileTime time, std::uint32_t& dosDateTime);

// The TDateTime of a DOS date and time; false when the packed parts are no valid date and time
// (month 0, day 31 of a 30-day month, hour 24, ...).
bool DosDateTimeToDateTime(std::uint32_t dosDateTime, TDateTime& result);

}  // namespace quorvane
