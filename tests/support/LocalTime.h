#pragma once

#include "platform/LocalTime.h"

#include <cstdint>
#include <ctime>

namespace zelta {

// Local calendar time to seconds through the platform's time library itself (mktime where the C
// library follows TZ), independent of the conversions under test. The daylight-saving flag is
// left to the library and days beyond the month roll over.
inline std::int64_t localTime(int y, int mo, int d, int h, int mi, int s = 0)
{
    std::tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = mo - 1;
    parts.tm_mday = d;
    parts.tm_hour = h;
    parts.tm_min = mi;
    parts.tm_sec = s;
    parts.tm_isdst = -1;
    std::int64_t time = -1;
    localSeconds(parts, time);
    return time;
}

} // namespace zelta
