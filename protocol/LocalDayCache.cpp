#include "protocol/LocalDayCache.h"

#include "protocol/TimeText.h"

bool CLocalDayCache::Get(std::int64_t time, std::tm& parts)
{
    if (time >= start && time < end) {
        const auto offset = static_cast<int>(time - start);
        parts = day;
        parts.tm_hour = offset / 3600;
        parts.tm_min = offset / 60 % 60;
        parts.tm_sec = offset % 60;
        return true;
    }
    if (!ToLocalDay(time, parts, start, end)) {
        return false;
    }
    day = parts;
    return true;
}
