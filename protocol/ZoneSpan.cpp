/*
 * Converts times to local calendar parts by arithmetic, asking the library only to find and
 * confirm the offset. near places the span close to a time, covers stretches it over a range by
 * sampling, and parts then computes the fields with m_offset and m_reference. The span is the
 * closed range from m_first to m_last, and a first beyond the last means that nothing is known.
 */
#include "protocol/ZoneSpan.h"

#include "platform/LocalTime.h"

#include <algorithm>

namespace zelta {

namespace {

constexpr std::int64_t day = 86400;
// A span is widened towards a time at most this far away; beyond it, starting anew costs less.
constexpr std::int64_t reach = 16 * day;

// Rounds down where plain division rounds towards zero: second -1 belongs to day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The calendar date of a day number (the inverse of daysFromCivil).
void civilFromDays(std::int64_t days, int& year, int& month, int& dayOfMonth)
{
    // Counts from 1 March of year 0, so a leap day comes last in its year; 146097 is the number of
    // days in 400 years. Day 0 becomes 719468: era 4, year 369 of it, day 306, shifted month 10,
    // which is 1 January 1970.
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    dayOfMonth = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close the shifted year, so they belong to the next calendar year.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// The offset east of UTC that the library's reading of time amounts to; false for a leap second,
// which no fixed offset describes.
bool offsetOf(std::int64_t time, const std::tm& parts, long& offset)
{
    if (parts.tm_sec > 59) {
        return false;
    }
    // Reads the local fields as if they were UTC; the distance to time is the offset. Time 0 shown
    // as 03:00 on 1 January 1970 gives 10800.
    const std::int64_t wall =
        ZoneSpan::daysFromCivil(std::int64_t{parts.tm_year} + 1900, parts.tm_mon + 1, parts.tm_mday) * day +
        std::int64_t{parts.tm_hour} * 3600 + parts.tm_min * 60 + parts.tm_sec;
    offset = static_cast<long>(wall - time);
    return true;
}

} // namespace

std::int64_t ZoneSpan::daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t dayOfMonth)
{
    // Folds months into years first: month 13 of 2005 becomes month 1 of 2006. The day is simply
    // added at the end, which lets it roll over.
    const std::int64_t months = year * 12 + month - 1;
    std::int64_t y = floorDiv(months, 12);
    const std::int64_t m = months - y * 12 + 1;
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + dayOfMonth - 1;
}

bool ZoneSpan::start(std::int64_t time)
{
    // Cleared first, so a failed conversion leaves the span unknown instead of stale.
    reset();
    std::tm parts{};
    if (!localCalendar(time, parts) || !offsetOf(time, parts, m_offset)) {
        return false;
    }
    m_reference = parts;
    m_first = m_last = time;
    return true;
}

bool ZoneSpan::near(std::int64_t time)
{
    // True means only that the span is within reach of time; covers must still confirm the moment
    // before parts is used.
    return (known() && time >= m_first - reach && time <= m_last + reach) || start(time);
}

bool ZoneSpan::agrees(std::int64_t time) const
{
    std::tm parts{};
    long found = 0;
    // The flag is compared too, since parts copies it from m_reference for the whole span.
    return localCalendar(time, parts) && offsetOf(time, parts, found) && found == m_offset &&
           parts.tm_isdst == m_reference.tm_isdst;
}

bool ZoneSpan::covers(std::int64_t from, std::int64_t to)
{
    if (!known() || from > to) {
        return false;
    }
    if (from >= m_first && to <= m_last) {
        return true;
    }
    // Too far to grow; the span is left as it was.
    if (from < m_first - reach || to > m_last + reach) {
        return false;
    }
    while (m_last < to) {
        // Steps are at most a day, so equal offsets at both ends of a step rule out a change
        // between them. From 0 to 200000 the library is asked at 86400, 172800 and 200000.
        const std::int64_t next = std::min(m_last + day, to);
        if (!agrees(next)) {
            // The old stretch is given up for the far side of the change, so later times there
            // find a span ready.
            start(next);
            return false;
        }
        m_last = next;
    }
    while (m_first > from) {
        const std::int64_t next = std::max(m_first - day, from);
        if (!agrees(next)) {
            start(next);
            return false;
        }
        m_first = next;
    }
    return true;
}

void ZoneSpan::parts(std::int64_t time, std::tm& parts) const
{
    const std::int64_t wall = time + m_offset;
    const std::int64_t days = floorDiv(wall, day);
    const auto seconds = static_cast<int>(wall - days * day);
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    civilFromDays(days, year, month, dayOfMonth);
    // Brings along the summer-time flag and whatever further fields the platform's tm has; the
    // calendar fields are then overwritten.
    parts = m_reference;
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = dayOfMonth;
    parts.tm_hour = seconds / 3600;
    parts.tm_min = seconds / 60 % 60;
    parts.tm_sec = seconds % 60;
    // Day 0 was a Thursday, hence the 4. The remainder is never negative: day -5 gives 7 - 1 = 6,
    // a Saturday.
    parts.tm_wday = static_cast<int>(floorDiv(days + 4, 7) * -7 + days + 4);
    parts.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
}

} // namespace zelta
