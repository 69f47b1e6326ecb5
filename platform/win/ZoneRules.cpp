/*
 * Converts between UTC seconds since 1970 and local calendar time, with daylight rules looked up
 * by year. The rules come from m_source or from one fixed set, and parsePosix builds a set from a
 * POSIX TZ text. offsetAt turns a year's two transitions into UTC moments to find the offset,
 * toLocal adds it, and fromLocal takes it off and then calls toLocal to normalize the parts.
 * Offsets are seconds east of UTC, and dates are handled as day numbers counted from 1970-01-01.
 */
#include "platform/win/ZoneRules.h"

#include <cctype>

namespace zelta {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

// Rounds down where plain division rounds towards zero: -1 by 86400 gives -1, not 0, so the second
// before 1970 falls on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    // Years are counted from March so that the leap day comes last; January and February belong to
    // the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // Days before the month in a year that starts in March: March gives 2 / 5 = 0, April (153 + 2)
    // / 5 = 31, May (306 + 2) / 5 = 61.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil, with the same eras and March-based years.
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. The last term keeps day 146096, the final
    // one of an era, in year 399 instead of 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    // 0 to 9 are March to December; 10 and 11 are January and February, which belong to the next
    // civil year, hence the 1 added below.
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

bool isLeap(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(std::int64_t year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// Seconds since 1970 of the moment of a transition in the given year, in the local time of the
// offset in force before it.
std::int64_t transitionTime(std::int64_t year, const ZoneTransition& rule, int offsetBefore)
{
    std::int64_t days = 0;
    switch (rule.kind) {
    case ZoneTransition::JulianNoLeap:
        // February 29 is not counted in this form, so day 60 is March 1 in every year; in leap
        // years the days from there on move by one.
        days = daysFromCivil(year, 1, 1) + rule.day - 1 + (isLeap(year) && rule.day >= 60 ? 1 : 0);
        break;
    case ZoneTransition::DayOfYear:
        // This form counts from 0 and includes February 29, so it needs no correction.
        days = daysFromCivil(year, 1, 1) + rule.day;
        break;
    case ZoneTransition::MonthWeekDay: {
        const std::int64_t first = daysFromCivil(year, rule.month, 1);
        // Day 0 was a Thursday, 4 when Sunday is 0. Adding 7 again keeps days before 1970 from
        // giving a negative weekday.
        const int firstWeekday = static_cast<int>((first + 4) % 7 + 7) % 7;
        // For the second Sunday of March 2024, whose 1st is a Friday (5): 1 + (0 - 5 + 7) % 7 + 7
        // = 10. Week 5 means the last such weekday, so a day past the month's end steps back a
        // week.
        int day = 1 + (rule.weekday - firstWeekday + 7) % 7 + (rule.week - 1) * 7;
        while (day > daysInMonth(year, rule.month)) {
            day -= 7;
        }
        days = first + day - 1;
        break;
    }
    }
    // Taking off the offset gives UTC: 02:00 at -18000 is 07:00 UTC.
    return days * secondsPerDay + rule.seconds - offsetBefore;
}

// A cursor over the text: what is accepted moves m_at on, and peeking does not. A failed parse
// does not move it back, so the caller has to give up at the first false.
class PosixReader
{
public:
    explicit PosixReader(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_at == m_text.size(); }
    bool take(char c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool peek(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }
    bool peekSign() const { return peek('+') || peek('-'); }
    bool peekDigit() const
    {
        return m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]));
    }

    // A zone name: three or more letters, or anything but '>' between angle brackets.
    bool name()
    {
        if (take('<')) {
            const size_t close = m_text.find('>', m_at);
            if (close == std::string_view::npos || close - m_at < 3) {
                return false;
            }
            m_at = close + 1;
            return true;
        }
        size_t length = 0;
        while (m_at + length < m_text.size() &&
               std::isalpha(static_cast<unsigned char>(m_text[m_at + length]))) {
            ++length;
        }
        m_at += length;
        return length >= 3;
    }

    bool number(int& value, int maximum)
    {
        if (!peekDigit()) {
            return false;
        }
        value = 0;
        while (peekDigit()) {
            value = value * 10 + (m_text[m_at++] - '0');
            // Checked after each digit, so a long run of digits stops before it can overflow.
            if (value > maximum) {
                return false;
            }
        }
        return true;
    }

    // [+|-]hh[:mm[:ss]] in seconds.
    bool time(int& seconds, int maxHours)
    {
        const bool negative = peek('-');
        if (peekSign()) {
            ++m_at;
        }
        int hours = 0;
        int minutes = 0;
        int secs = 0;
        if (!number(hours, maxHours)) {
            return false;
        }
        if (take(':') && (!number(minutes, 59) || (take(':') && !number(secs, 59)))) {
            return false;
        }
        // The sign covers the whole sum: "-3:30" gives -12600.
        seconds = (hours * 3600 + minutes * 60 + secs) * (negative ? -1 : 1);
        return true;
    }

    bool transition(ZoneTransition& rule)
    {
        // Fields that the form does not use, and a time that is not given, stay at their defaults.
        rule = ZoneTransition{};
        if (take('M')) {
            rule.kind = ZoneTransition::MonthWeekDay;
            if (!number(rule.month, 12) || rule.month < 1 || !take('.') || !number(rule.week, 5) ||
                rule.week < 1 || !take('.') || !number(rule.weekday, 6)) {
                return false;
            }
        } else if (take('J')) {
            rule.kind = ZoneTransition::JulianNoLeap;
            if (!number(rule.day, 365) || rule.day < 1) {
                return false;
            }
        } else {
            rule.kind = ZoneTransition::DayOfYear;
            if (!number(rule.day, 365)) {
                return false;
            }
        }
        // Up to 167 hours with a sign put a transition almost seven days before or after the named
        // day.
        return !take('/') || time(rule.seconds, 167);
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

// Fills a local ZoneYear and copies it out only when the whole text has been understood, so rules
// is unchanged on false.
bool ZoneRules::parsePosix(std::string_view text, ZoneYear& rules)
{
    PosixReader reader(text);
    ZoneYear parsed;
    int westOfUtc = 0;
    if (!reader.name() || !reader.time(westOfUtc, 24)) {
        return false;
    }
    // POSIX counts west of UTC as positive, so "EST5" gives -18000.
    parsed.standardOffset = -westOfUtc;
    if (reader.atEnd()) {
        rules = parsed;
        return true;
    }
    if (!reader.name()) {
        return false;
    }
    parsed.daylight = true;
    // Daylight time is one hour ahead of standard time unless the text gives its own offset.
    parsed.daylightOffset = parsed.standardOffset + 3600;
    if (reader.peekSign() || reader.peekDigit()) {
        if (!reader.time(westOfUtc, 24)) {
            return false;
        }
        parsed.daylightOffset = -westOfUtc;
    }
    if (reader.atEnd()) {
        // No rules given: the C library's default, the United States' rules.
        parsed.start = {ZoneTransition::MonthWeekDay, 3, 2, 0, 0, 7200};
        parsed.end = {ZoneTransition::MonthWeekDay, 11, 1, 0, 0, 7200};
        rules = parsed;
        return true;
    }
    if (!reader.take(',') || !reader.transition(parsed.start) || !reader.take(',') ||
        !reader.transition(parsed.end) || !reader.atEnd()) {
        return false;
    }
    rules = parsed;
    return true;
}

bool ZoneRules::rulesOfYear(int year, ZoneYear& rules) const
{
    if (m_source) {
        return m_source(year, rules);
    }
    rules = m_fixed;
    return true;
}

bool ZoneRules::offsetAt(std::int64_t time, int& offset, bool& isDaylight) const
{
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(floorDiv(time, secondsPerDay), year, month, day);
    ZoneYear rules;
    // The range is checked before the year is narrowed to int.
    if (year < 1 || year > 1000000 || !rulesOfYear(static_cast<int>(year), rules)) {
        return false;
    }
    isDaylight = false;
    if (rules.daylight) {
        // Each transition is stated in the time in force just before it: the start in standard
        // time, the end in daylight time.
        const std::int64_t start = transitionTime(year, rules.start, rules.standardOffset);
        const std::int64_t end = transitionTime(year, rules.end, rules.daylightOffset);
        // When start comes after end, daylight time spans the New Year and only the stretch from
        // end to start is standard. The starting moment is already daylight, the ending one no
        // longer.
        isDaylight = start < end ? time >= start && time < end : !(time >= end && time < start);
    }
    offset = isDaylight ? rules.daylightOffset : rules.standardOffset;
    return true;
}

bool ZoneRules::toLocal(std::int64_t time, std::tm& parts) const
{
    int offset = 0;
    bool isDaylight = false;
    if (!offsetAt(time, offset, isDaylight)) {
        return false;
    }
    const std::int64_t local = time + offset;
    const std::int64_t days = floorDiv(local, secondsPerDay);
    // Rounding down keeps this within 0 to 86399 for times before 1970 too.
    const std::int64_t secondOfDay = local - days * secondsPerDay;
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, year, month, day);
    if (year - 1900 > 0x7FFFFFFF) {
        return false;
    }
    parts = std::tm{};
    parts.tm_year = static_cast<int>(year - 1900);
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = static_cast<int>(secondOfDay / 3600);
    parts.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    parts.tm_sec = static_cast<int>(secondOfDay % 60);
    // 11 is Thursday's 4 plus 7, which keeps the sum positive: day -1 gives 10 % 7 = 3, a
    // Wednesday.
    parts.tm_wday = static_cast<int>((days % 7 + 11) % 7);
    parts.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
    parts.tm_isdst = isDaylight ? 1 : 0;
    return true;
}

bool ZoneRules::fromLocal(std::tm& parts, std::int64_t& time) const
{
    // Counting in months lets tm_mon run out of range: tm_year 124 with tm_mon 12 gives 1500,
    // which is January 2025.
    const std::int64_t monthIndex = static_cast<std::int64_t>(parts.tm_year) * 12 + parts.tm_mon;
    const std::int64_t year = 1900 + floorDiv(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
    // Days and times are simply added up, so values out of range carry over: day 0 is the last day
    // of the month before.
    const std::int64_t wall = (daysFromCivil(year, month, 1) + parts.tm_mday - 1) * secondsPerDay +
                              static_cast<std::int64_t>(parts.tm_hour) * 3600 +
                              static_cast<std::int64_t>(parts.tm_min) * 60 + parts.tm_sec;
    std::int64_t wallYear = 0;
    int wallMonth = 0;
    int wallDay = 0;
    // The rules are those of the year after carrying over, which may differ from the year computed
    // above.
    civilFromDays(floorDiv(wall, secondsPerDay), wallYear, wallMonth, wallDay);
    ZoneYear rules;
    if (wallYear < 1 || wallYear > 1000000 || !rulesOfYear(static_cast<int>(wallYear), rules)) {
        return false;
    }
    const std::int64_t asStandard = wall - rules.standardOffset;
    // Without daylight rules, a positive tm_isdst still means one hour ahead of standard time.
    const std::int64_t asDaylight =
        wall - (rules.daylight ? rules.daylightOffset : rules.standardOffset + 3600);
    if (parts.tm_isdst > 0) {
        time = asDaylight;
    } else if (parts.tm_isdst == 0 || !rules.daylight) {
        time = asStandard;
    } else {
        // A negative tm_isdst leaves the choice to the rules. With a change from 02:00 to 03:00,
        // 02:30 is taken as standard time and toLocal gives it back as 03:30.
        int offset = 0;
        bool isDaylight = false;
        // The first occurrence of a repeated hour is the daylight one; a skipped hour has neither.
        if (offsetAt(asDaylight, offset, isDaylight) && isDaylight) {
            time = asDaylight;
        } else {
            time = asStandard;
        }
    }
    return toLocal(time, parts);
}

} // namespace zelta
