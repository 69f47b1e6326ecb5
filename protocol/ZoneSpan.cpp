#include "protocol/ZoneSpan.h"

#include "platform/LocalTime.h"

#include <algorithm>

namespace {

constexpr std::int64_t day = 86400;
// A span is widened towards a time at most this far away; beyond it, starting anew costs less.
constexpr std::int64_t reach = 16 * day;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The calendar date of a day number (the inverse of DaysFromCivil).
void CivilFromDays(std::int64_t days, int& year, int& month, int& dayOfMonth)
{
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    dayOfMonth = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// The offset east of UTC that the library's reading of time amounts to; false for a leap second,
// which no fixed offset describes.
bool OffsetOf(std::int64_t time, const std::tm& parts, long& offset)
{
    if (parts.tm_sec > 59) {
        return false;
    }
    const std::int64_t wall =
        CZoneSpan::DaysFromCivil(std::int64_t{parts.tm_year} + 1900, parts.tm_mon + 1, parts.tm_mday) * day +
        std::int64_t{parts.tm_hour} * 3600 + parts.tm_min * 60 + parts.tm_sec;
    offset = static_cast<long>(wall - time);
    return true;
}

} // namespace

std::int64_t CZoneSpan::DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t dayOfMonth)
{
    const std::int64_t months = year * 12 + month - 1;
    std::int64_t y = FloorDiv(months, 12);
    const std::int64_t m = months - y * 12 + 1;
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + dayOfMonth - 1;
}

bool CZoneSpan::Start(std::int64_t time)
{
    Reset();
    std::tm parts{};
    if (!LocalCalendar(time, parts) || !OffsetOf(time, parts, offset)) {
        return false;
    }
    reference = parts;
    first = last = time;
    return true;
}

bool CZoneSpan::Near(std::int64_t time)
{
    return (Known() && time >= first - reach && time <= last + reach) || Start(time);
}

bool CZoneSpan::Agrees(std::int64_t time) const
{
    std::tm parts{};
    long found = 0;
    return LocalCalendar(time, parts) && OffsetOf(time, parts, found) && found == offset &&
           parts.tm_isdst == reference.tm_isdst;
}

bool CZoneSpan::Covers(std::int64_t from, std::int64_t to)
{
    if (!Known() || from > to) {
        return false;
    }
    if (from >= first && to <= last) {
        return true;
    }
    if (from < first - reach || to > last + reach) {
        return false;
    }
    while (last < to) {
        const std::int64_t next = std::min(last + day, to);
        if (!Agrees(next)) {
            Start(next);
            return false;
        }
        last = next;
    }
    while (first > from) {
        const std::int64_t next = std::max(first - day, from);
        if (!Agrees(next)) {
            Start(next);
            return false;
        }
        first = next;
    }
    return true;
}

void CZoneSpan::Parts(std::int64_t time, std::tm& parts) const
{
    const std::int64_t wall = time + offset;
    const std::int64_t days = FloorDiv(wall, day);
    const auto seconds = static_cast<int>(wall - days * day);
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    CivilFromDays(days, year, month, dayOfMonth);
    parts = reference;
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = dayOfMonth;
    parts.tm_hour = seconds / 3600;
    parts.tm_min = seconds / 60 % 60;
    parts.tm_sec = seconds % 60;
    parts.tm_wday = static_cast<int>(FloorDiv(days + 4, 7) * -7 + days + 4);
    parts.tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
}
