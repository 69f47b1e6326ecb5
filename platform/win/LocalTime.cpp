#include "platform/LocalTime.h"

#include "platform/win/ZoneRules.h"

#include <windows.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace zelta {

// The C runtime of Windows reads TZ only as a name and an offset and takes the daylight-saving
// dates from the system, so the same TZ gives other local times than on Linux. The conversions
// are therefore done here: by the POSIX rules of TZ when it is set (as the tests and a user coming
// from Linux set it), otherwise by the rules Windows keeps for the system's zone, year by year.
namespace {

ZoneTransition fromSystemTime(const SYSTEMTIME& date)
{
    ZoneTransition rule;
    rule.kind = ZoneTransition::MonthWeekDay;
    rule.month = date.wMonth;
    rule.week = date.wDay;
    rule.weekday = date.wDayOfWeek;
    rule.seconds = date.wHour * 3600 + date.wMinute * 60 + date.wSecond;
    return rule;
}

bool systemYear(int year, ZoneYear& rules)
{
    static std::mutex mutex;
    static std::map<int, ZoneYear> years;
    std::lock_guard lock(mutex);
    const auto known = years.find(year);
    if (known != years.end()) {
        rules = known->second;
        return true;
    }
    TIME_ZONE_INFORMATION zone{};
    if (year < 1601 || year > 30827 ||
        !::GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &zone)) {
        if (::GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
            return false;
        }
    }
    ZoneYear parsed;
    parsed.standardOffset = -static_cast<int>(zone.Bias + zone.StandardBias) * 60;
    parsed.daylightOffset = -static_cast<int>(zone.Bias + zone.DaylightBias) * 60;
    parsed.daylight = zone.DaylightDate.wMonth != 0 && zone.StandardDate.wMonth != 0;
    if (parsed.daylight) {
        parsed.start = fromSystemTime(zone.DaylightDate);
        parsed.end = fromSystemTime(zone.StandardDate);
    }
    years[year] = parsed;
    rules = parsed;
    return true;
}

// The rules of the current TZ, read again only when TZ changes.
ZoneRules currentRules()
{
    static std::mutex mutex;
    static std::string lastText = "\x01";
    static ZoneRules rules;
    const char* tz = std::getenv("TZ");
    const std::string text = tz && *tz ? tz : "";
    std::lock_guard lock(mutex);
    if (text != lastText) {
        lastText = text;
        ZoneYear parsed;
        if (text.empty()) {
            rules = ZoneRules(systemYear);
        } else if (ZoneRules::parsePosix(text, parsed)) {
            rules = ZoneRules(parsed);
        } else {
            // A TZ that cannot be read means UTC, as for the C library of Linux.
            rules = ZoneRules();
        }
    }
    return rules;
}

} // namespace

bool localCalendar(std::int64_t time, std::tm& parts)
{
    return currentRules().toLocal(time, parts);
}

bool localSeconds(std::tm& parts, std::int64_t& time)
{
    return currentRules().fromLocal(parts, time);
}

} // namespace zelta
