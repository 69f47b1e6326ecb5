/*
 * Answers from the kept day while time lies in [m_start, m_end), where offset 3725 gives 01:02:05;
 * the initial range 1 to 0 holds nothing, so the first call converts.
 */
#include "protocol/LocalDayCache.h"

#include "protocol/TimeText.h"

namespace zelta {

bool LocalDayCache::get(std::int64_t time, std::tm& parts)
{
    if (time >= m_start && time < m_end) {
        const auto offset = static_cast<int>(time - m_start);
        parts = m_day;
        parts.tm_hour = offset / 3600;
        parts.tm_min = offset / 60 % 60;
        parts.tm_sec = offset % 60;
        return true;
    }
    if (!toLocalDay(time, parts, m_start, m_end)) {
        return false;
    }
    m_day = parts;
    return true;
}

} // namespace zelta
