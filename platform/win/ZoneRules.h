#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

namespace zelta {

// One day of the year on which the clocks change, and the local time of day of the change.
struct ZoneTransition
{
    enum Kind
    {
        MonthWeekDay, // Mm.w.d: day d (0 = Sunday) of week w (5 = the last) of month m
        JulianNoLeap, // Jn: day n of 1..365, 29 February never counted
        DayOfYear     // n: day n of 0..365
    };
    Kind kind = MonthWeekDay;
    int month = 0;
    int week = 0;
    int weekday = 0;
    int day = 0;
    int seconds = 7200;
};

// The rules of one year of a time zone: offsets east of UTC in seconds and, with daylight saving,
// the change to it (given in standard time) and back (given in daylight time).
struct ZoneYear
{
    int standardOffset = 0;
    int daylightOffset = 3600;
    bool daylight = false;
    ZoneTransition start;
    ZoneTransition end;
};

// Local time by the rules of the C library: localtime and mktime with the results glibc gives for
// the same POSIX TZ string. A local time in the repeated autumn hour is taken as its first
// occurrence (daylight time) unless the caller says otherwise; one in the skipped spring hour is
// taken as standard time and comes out an hour later, as mktime does.
class ZoneRules
{
public:
    using YearSource = bool (*)(int year, ZoneYear& rules);

    // UTC, no daylight saving.
    ZoneRules() = default;
    explicit ZoneRules(const ZoneYear& fixed) : m_fixed(fixed) {}
    // Rules that may change from year to year, asked for each year.
    explicit ZoneRules(YearSource source) : m_source(source) {}

    // A POSIX TZ string ("MSK-3", "CET-1CEST,M3.5.0,M10.5.0/3", "<+04>-4"). False when it cannot
    // be read; rules are then left as they were.
    static bool parsePosix(std::string_view text, ZoneYear& rules);

    bool toLocal(std::int64_t time, std::tm& parts) const;
    // parts as mktime takes them: fields out of range roll over, tm_isdst > 0 means daylight
    // time, 0 standard time, < 0 whichever holds. parts is normalised like mktime does.
    bool fromLocal(std::tm& parts, std::int64_t& time) const;

private:
    bool rulesOfYear(int year, ZoneYear& rules) const;
    bool offsetAt(std::int64_t time, int& offset, bool& isDaylight) const;

    ZoneYear m_fixed;
    YearSource m_source = nullptr;
};

} // namespace zelta
