/*
 * Converts times to local dates and clock times by remembering one day without an offset change,
 * as [m_start, m_end) with its date, number and text. A time inside that day needs only
 * subtraction and division. For a time outside it, locate moves the kept day, trying the next day,
 * then a later one, then a full lookup. When no such day fits, the range becomes empty and the
 * callers convert that time on its own. Every query may therefore change the shared state.
 */
#include "reports/LocalTimeCache.h"

#include "platform/LocalTime.h"
#include "protocol/TimeText.h"

#include <algorithm>
#include <limits>

namespace zelta {

namespace {

char* putTwoDigits(char* at, int value)
{
    *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

bool lastSecond(const std::tm& parts)
{
    return parts.tm_hour == 23 && parts.tm_min == 59 && parts.tm_sec == 59;
}

} // namespace

bool LocalTimeCache::get(std::int64_t time, std::tm& parts)
{
    if ((time < m_start || time >= m_end) && !locate(time)) {
        return toLocal(time, parts);
    }
    // Below 86400, since the kept day is that many seconds long. An offset of 3725 gives 1:02:05.
    const auto offset = static_cast<int>(time - m_start);
    parts = m_day;
    parts.tm_hour = offset / 3600;
    parts.tm_min = offset / 60 % 60;
    parts.tm_sec = offset % 60;
    return true;
}

std::int64_t LocalTimeCache::otherDayNumber(std::int64_t time)
{
    if (locate(time)) {
        return m_number;
    }
    // Reached for a day with an offset change, or a time that cannot be converted at all.
    std::tm parts{};
    return toLocal(time, parts) ? dateNumber(parts) : std::numeric_limits<std::int64_t>::min();
}

std::int64_t LocalTimeCache::dateNumber(const std::tm& parts)
{
    // The day takes the low 5 bits and the month, counted from 0, the next 4. 5 March 2024 has
    // tm_year 124 and tm_mon 2: (124 * 16 + 2) * 32 + 5 = 63557. The year weighs most, so the
    // numbers order like the dates.
    return (static_cast<std::int64_t>(parts.tm_year) * 16 + parts.tm_mon) * 32 + parts.tm_mday;
}

void LocalTimeCache::dateParts(std::int64_t number, std::tm& parts)
{
    // Undoes dateNumber: 63557 >> 9 is 124, 63557 >> 5 & 15 is 2, and 63557 & 31 is 5.
    parts.tm_year = static_cast<int>(number >> 9);
    parts.tm_mon = static_cast<int>(number >> 5 & 15);
    parts.tm_mday = static_cast<int>(number & 31);
}

bool LocalTimeCache::locate(std::int64_t time)
{
    if (time >= m_start && time < m_end) {
        return true;
    }
    // The shortcuts go forward only and need a kept day to count from. Both leave that day
    // untouched when they fail, and the full lookup below then decides.
    if (m_end > m_start && time >= m_end && (time < m_end + 86400 ? nextDay() : laterDay(time))) {
        return true;
    }
    std::tm parts{};
    if (toLocalDay(time, parts, m_start, m_end) && m_start < m_end) {
        take(parts);
        return true;
    }
    // An empty range makes the quick tests in get, dayNumber and putDateAndTime fail, so the stale
    // date is not used.
    m_start = m_end = 0;
    return false;
}

bool LocalTimeCache::nextDay()
{
    // One conversion is enough here: m_end is already known as the start of the day, so just its
    // last second is checked. The date must follow the kept one, within the year or from 31
    // December to the first day of the next year.
    std::tm last{};
    if (!localCalendar(m_end + 86399, last) || !lastSecond(last) ||
        !(last.tm_year == m_day.tm_year ? last.tm_yday == m_day.tm_yday + 1
                                        : last.tm_year == m_day.tm_year + 1 && last.tm_yday == 0 &&
                                              m_day.tm_mon == 11 && m_day.tm_mday == 31)) {
        return false;
    }
    m_start = m_end;
    m_end += 86400;
    take(last);
    return true;
}

bool LocalTimeCache::laterDay(std::int64_t time)
{
    // Whole days are skipped by integer division: a time 200000 seconds after m_end gives m_end +
    // 2 * 86400. An offset change on the way shows up as a first second other than 00:00:00, and
    // the guess is dropped.
    const std::int64_t guess = m_end + (time - m_end) / 86400 * 86400;
    std::tm first{};
    std::tm last{};
    if (!localCalendar(guess, first) || !localCalendar(guess + 86399, last) || first.tm_hour != 0 ||
        first.tm_min != 0 || first.tm_sec != 0 || !lastSecond(last) || last.tm_mday != first.tm_mday) {
        return false;
    }
    m_start = guess;
    m_end = guess + 86400;
    take(first);
    return true;
}

void LocalTimeCache::take(const std::tm& parts)
{
    // The callers set m_start first, because the date text below is made from it.
    m_day = parts;
    m_number = dateNumber(parts);
    m_date.clear();
    appendDate(m_start, parts, m_date);
}

void LocalTimeCache::appendDate(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (locate(time)) {
        out += m_date;
    } else if (toLocal(time, parts)) {
        appendDate(time, parts, out);
    }
}

void LocalTimeCache::appendDateAndTime(std::int64_t time, std::string& out)
{
    char text[maxDateAndTime];
    out.append(text, putDateAndTime(time, text));
}

char* LocalTimeCache::putDateAndTime(std::int64_t time, char* out)
{
    int hour = 0;
    int minute = 0;
    if ((time >= m_start && time < m_end) || locate(time)) {
        const auto offset = static_cast<int>(time - m_start);
        hour = offset / 3600;
        minute = offset / 60 % 60;
        out = std::copy(m_date.begin(), m_date.end(), out);
    } else {
        std::tm parts{};
        if (!toLocal(time, parts)) {
            *out++ = ';';
            return out;
        }
        std::string other;
        appendDate(time, parts, other);
        out = std::copy(other.begin(), other.end(), out);
        hour = parts.tm_hour;
        minute = parts.tm_min;
    }
    *out++ = ';';
    out = putTwoDigits(out, hour);
    *out++ = ':';
    return putTwoDigits(out, minute);
}

void LocalTimeCache::appendDate(std::int64_t time, const std::tm& parts, std::string& out)
{
    const int year = parts.tm_year + 1900;
    // The buffer below holds exactly ten characters, dd/mm/yyyy, so a year without four digits is
    // left to displayDate.
    if (year < 1000 || year > 9999) {
        out += displayDate(time);
        return;
    }
    char text[10];
    char* at = putTwoDigits(text, parts.tm_mday);
    *at++ = '/';
    at = putTwoDigits(at, parts.tm_mon + 1);
    *at++ = '/';
    at = putTwoDigits(at, year / 100);
    putTwoDigits(at, year % 100);
    out.append(text, sizeof text);
}

void LocalTimeCache::appendTime(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (!get(time, parts)) {
        return;
    }
    char text[5];
    // The + 1 leaves a gap at index 2 for the colon, which is put in afterwards.
    putTwoDigits(putTwoDigits(text, parts.tm_hour) + 1, parts.tm_min);
    text[2] = ':';
    out.append(text, sizeof text);
}

} // namespace zelta
