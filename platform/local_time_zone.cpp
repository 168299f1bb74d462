#include "platform/local_time_zone.h"

#include <cstdlib>
#include <ctime>

namespace quorvane {

void SettleLocalTimeZone() {
#ifndef _WIN32
  // The leading colon names a zone file; Qt reads this value as the system zone too.
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  tzset();
#endif
}

}  // namespace quorvane
