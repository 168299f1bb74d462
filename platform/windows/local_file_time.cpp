// Local time by the Windows time-zone rules (the rules of the year of each moment). TZ, when set, names the zone as on
// POSIX systems (an IANA name the table below knows, or a Windows zone's own key name such as "Tokyo Standard Time");
// unset or unknown, the system's zone is used.
#include <windows.h>

#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_time.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

constexpr TFileTime kMaxFileTime = static_cast<TFileTime>(std::numeric_limits<std::int64_t>::max());
constexpr TFileTime kTicksPerMillisecond = 10'000;

struct TZoneName {
  std::string_view iana;
  const wchar_t* windows;
};

// The IANA zones of the tests and of common use, with the Windows zone that keeps the same rules.
constexpr TZoneName kZoneNames[] = {
    {"America/Chicago", L"Central Standard Time"},
    {"America/Denver", L"Mountain Standard Time"},
    {"America/Los_Angeles", L"Pacific Standard Time"},
    {"America/New_York", L"Eastern Standard Time"},
    {"Asia/Kolkata", L"India Standard Time"},
    {"Asia/Shanghai", L"China Standard Time"},
    {"Asia/Tokyo", L"Tokyo Standard Time"},
    {"Australia/Sydney", L"AUS Eastern Standard Time"},
    {"Europe/Berlin", L"W. Europe Standard Time"},
    {"Europe/London", L"GMT Standard Time"},
    {"Europe/Moscow", L"Russian Standard Time"},
    {"Europe/Paris", L"Romance Standard Time"},
};

bool IsUtcName(std::string_view name) {
  return name == "UTC" || name == "UTC0" || name == "Etc/UTC" || name == "GMT" || name == "Etc/GMT" || name == "Z";
}

// The zone of the Windows key name, from the system's zone list.
std::optional<DYNAMIC_TIME_ZONE_INFORMATION> ZoneByKey(const std::wstring& key) {
  DYNAMIC_TIME_ZONE_INFORMATION zone{};
  for (DWORD index = 0; EnumDynamicTimeZoneInformation(index, &zone) == ERROR_SUCCESS; ++index) {
    if (key == zone.TimeZoneKeyName) return zone;
  }
  return std::nullopt;
}

std::optional<DYNAMIC_TIME_ZONE_INFORMATION> ZoneNamed(std::string_view name) {
  if (IsUtcName(name)) return DYNAMIC_TIME_ZONE_INFORMATION{};  // no bias, no daylight saving
  for (const TZoneName& known : kZoneNames) {
    if (known.iana == name) return ZoneByKey(known.windows);
  }
  const auto wide = WideText(name);
  return wide ? ZoneByKey(*wide) : std::nullopt;
}

// The zone in force: TZ's, else the system's. Looked up again only when TZ changes.
std::optional<DYNAMIC_TIME_ZONE_INFORMATION> CurrentZone() {
  static std::mutex lock;
  static std::optional<std::string> cachedName;
  static std::optional<DYNAMIC_TIME_ZONE_INFORMATION> cachedZone;
  static bool cached = false;
  const std::lock_guard guard(lock);
  const char* tz = std::getenv("TZ");
  const std::optional<std::string> name =
      tz != nullptr && tz[0] != '\0' ? std::optional<std::string>(tz) : std::nullopt;
  if (cached && name == cachedName) return cachedZone;
  std::optional<DYNAMIC_TIME_ZONE_INFORMATION> zone = name ? ZoneNamed(*name) : std::nullopt;
  if (!zone) {
    DYNAMIC_TIME_ZONE_INFORMATION system{};
    if (GetDynamicTimeZoneInformation(&system) != TIME_ZONE_ID_INVALID) zone = system;
  }
  cachedName = name;
  cachedZone = zone;
  cached = true;
  return zone;
}

// The zone's rules in force in `year` (zones change their rules over the years).
TIME_ZONE_INFORMATION RulesOfYear(const DYNAMIC_TIME_ZONE_INFORMATION& zone, WORD year) {
  TIME_ZONE_INFORMATION rules{};
  if (GetTimeZoneInformationForYear(year, const_cast<DYNAMIC_TIME_ZONE_INFORMATION*>(&zone), &rules)) return rules;
  rules.Bias = zone.Bias;
  rules.StandardBias = zone.StandardBias;
  rules.StandardDate = zone.StandardDate;
  rules.DaylightBias = zone.DaylightBias;
  rules.DaylightDate = zone.DaylightDate;
  return rules;
}

FILETIME AsFileTime(TFileTime time) { return {static_cast<DWORD>(time & 0xFFFFFFFF), static_cast<DWORD>(time >> 32)}; }

}  // namespace

bool FileTimeToLocalFileTime(TFileTime utc, TFileTime& local) {
  if (utc > kMaxFileTime) return false;
  const auto zone = CurrentZone();
  if (!zone) return false;
  // SYSTEMTIME holds milliseconds: the offset is taken there and added to the full tick count.
  const FILETIME utcTime = AsFileTime(utc);
  SYSTEMTIME utcParts{};
  SYSTEMTIME localParts{};
  FILETIME localTime{};
  if (!FileTimeToSystemTime(&utcTime, &utcParts)) return false;
  // SystemTimeToTzSpecificLocalTimeEx does the same in one call, but wine lacks it.
  const TIME_ZONE_INFORMATION rules = RulesOfYear(*zone, utcParts.wYear);
  if (!SystemTimeToTzSpecificLocalTime(&rules, &utcParts, &localParts) ||
      !SystemTimeToFileTime(&localParts, &localTime))
    return false;
  const auto localTicks =
      static_cast<std::int64_t>(static_cast<TFileTime>(localTime.dwHighDateTime) << 32 | localTime.dwLowDateTime);
  const auto utcTicks = static_cast<std::int64_t>(utc - utc % kTicksPerMillisecond);
  const std::int64_t result = static_cast<std::int64_t>(utc) + (localTicks - utcTicks);
  if (result < 0) return false;
  local = static_cast<TFileTime>(result);
  return true;
}

}  // namespace quorvane
