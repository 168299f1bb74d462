#pragma once
// The process's local time zone, settled once at start.
namespace quorvane {

// When TZ is unset, sets it to the system's zone file, the zone the C library uses anyway. With TZ
// unset the C library looks at that file again on every mktime, and libzip calls mktime for every
// entry of every zip it opens: with TZ set the file is read once. A TZ the user set is kept.
// Programs call this first in main, before any thread starts.
void SettleLocalTimeZone();

}  // namespace quorvane
