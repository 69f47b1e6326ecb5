#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace zelta {

// Local calendar parts, dates and display forms of many times, appended straight to a report's
// output without a string per call. Times mostly come in ascending order, and the time library
// is asked once or twice a day: every time of a day that begins at 00:00:00 and reads 23:59:59
// 86399 seconds later is that day's start plus its hours, minutes and seconds (the rule toLocalDay
// follows). Each time of a day with an offset change is asked on its own.
class LocalTimeCache
{
public:
    // The same parts toLocal gives (date and time of day); false when the time cannot be converted.
    bool get(std::int64_t time, std::tm& parts);
    // Year, month and day of the local date in one number that orders like the dates; times that
    // cannot be converted share the smallest one.
    std::int64_t dayNumber(std::int64_t time)
    {
        return time >= m_start && time < m_end ? m_number : otherDayNumber(time);
    }
    static std::int64_t dateNumber(const std::tm& parts);
    // Year, month and day of a dayNumber other than the smallest.
    static void dateParts(std::int64_t number, std::tm& parts);

    // The display forms of the time (as displayDate and displayTime), appended to out.
    void appendDate(std::int64_t time, std::string& out);
    void appendTime(std::int64_t time, std::string& out);
    // Both, with a semicolon between them, from one conversion; a lone semicolon for a time that
    // cannot be converted.
    void appendDateAndTime(std::int64_t time, std::string& out);
    // The same, written at out, which has room for maxDateAndTime bytes; returns the end.
    static constexpr size_t maxDateAndTime = 32;
    char* putDateAndTime(std::int64_t time, char* out);
    // The date of a time whose calendar parts are known already.
    static void appendDate(std::int64_t time, const std::tm& parts, std::string& out);

private:
    std::int64_t otherDayNumber(std::int64_t time);
    // True when time lies in a day without an offset change, which is then [start, end).
    bool locate(std::int64_t time);
    // The day after the one kept, when its last second reads 23:59:59 of the next date: the clock
    // went exactly one day forward in one day, so the offset did not change.
    bool nextDay();
    // A later day, tried as a whole number of days after the one kept.
    bool laterDay(std::int64_t time);
    // parts' date becomes the one of [start, end).
    void take(const std::tm& parts);

    std::int64_t m_start = 0;
    std::int64_t m_end = 0;
    std::tm m_day{}; // the date of [start, end)
    std::int64_t m_number = 0;
    std::string m_date; // as appendDate gives it
};

} // namespace zelta
