#include "platform/LocalTime.h"

#include <cstdlib>
#include <string>

namespace zelta {

namespace {

// localtime_r need not read TZ again, so a TZ changed meanwhile is applied here. tzset() itself
// stats /etc/localtime and takes the C library's zone lock on every call, which made threads
// reading protocols queue on it; it runs only when this thread sees TZ different from last time.
void followZone()
{
    thread_local bool known = false;
    thread_local bool set = false;
    thread_local std::string seen;
    const char* zone = std::getenv("TZ");
    if (known && set == (zone != nullptr) && (zone == nullptr || seen == zone)) {
        return;
    }
    ::tzset();
    known = true;
    set = zone != nullptr;
    seen = set ? zone : "";
}

bool sameWallTime(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

} // namespace

bool localCalendar(std::int64_t time, std::tm& parts)
{
    followZone();
    const auto value = static_cast<std::time_t>(time);
    return localtime_r(&value, &parts) != nullptr;
}

bool localSeconds(std::tm& parts, std::int64_t& time)
{
    // In the repeated autumn hour glibc answers either occurrence, depending on what it converted
    // before; the first one (still daylight time) is taken, the same on every run and platform.
    if (parts.tm_isdst < 0) {
        std::tm daylightParts = parts;
        daylightParts.tm_isdst = 1;
        std::tm standardParts = parts;
        standardParts.tm_isdst = 0;
        const std::time_t asDaylight = std::mktime(&daylightParts);
        const std::time_t asStandard = std::mktime(&standardParts);
        if (asDaylight != static_cast<std::time_t>(-1) && asStandard != static_cast<std::time_t>(-1) &&
            asDaylight < asStandard && daylightParts.tm_isdst == 1 && standardParts.tm_isdst == 0 &&
            sameWallTime(daylightParts, standardParts)) {
            parts = daylightParts;
            time = static_cast<std::int64_t>(asDaylight);
            return true;
        }
    }
    const std::time_t result = std::mktime(&parts);
    if (result == static_cast<std::time_t>(-1)) {
        return false;
    }
    time = static_cast<std::int64_t>(result);
    return true;
}

} // namespace zelta
