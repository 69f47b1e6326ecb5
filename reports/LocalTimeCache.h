#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

// Local calendar parts, dates and display forms of many times, appended straight to a report's
// output without a string per call. Times mostly come in ascending order, and the time library
// is asked once or twice a day: every time of a day that begins at 00:00:00 and reads 23:59:59
// 86399 seconds later is that day's start plus its hours, minutes and seconds (the rule ToLocalDay
// follows). Each time of a day with an offset change is asked on its own.
class CLocalTimeCache
{
public:
    // The same parts ToLocal gives (date and time of day); false when the time cannot be converted.
    bool Get(std::int64_t time, std::tm& parts);
    // Year, month and day of the local date in one number that orders like the dates; times that
    // cannot be converted share the smallest one.
    std::int64_t DayNumber(std::int64_t time)
    {
        return time >= start && time < end ? number : OtherDayNumber(time);
    }
    static std::int64_t DateNumber(const std::tm& parts);
    // Year, month and day of a DayNumber other than the smallest.
    static void DateParts(std::int64_t number, std::tm& parts);

    // The display forms of the time (as DisplayDate and DisplayTime), appended to out.
    void AppendDate(std::int64_t time, std::string& out);
    void AppendTime(std::int64_t time, std::string& out);
    // Both, with a semicolon between them, from one conversion; a lone semicolon for a time that
    // cannot be converted.
    void AppendDateAndTime(std::int64_t time, std::string& out);
    // The same, written at out, which has room for maxDateAndTime bytes; returns the end.
    static constexpr size_t maxDateAndTime = 32;
    char* PutDateAndTime(std::int64_t time, char* out);
    // The date of a time whose calendar parts are known already.
    static void AppendDate(std::int64_t time, const std::tm& parts, std::string& out);

private:
    std::int64_t OtherDayNumber(std::int64_t time);
    // True when time lies in a day without an offset change, which is then [start, end).
    bool Locate(std::int64_t time);
    // The day after the one kept, when its last second reads 23:59:59 of the next date: the clock
    // went exactly one day forward in one day, so the offset did not change.
    bool NextDay();
    // A later day, tried as a whole number of days after the one kept.
    bool LaterDay(std::int64_t time);
    // parts' date becomes the one of [start, end).
    void Take(const std::tm& parts);

    std::int64_t start = 0;
    std::int64_t end = 0;
    std::tm day{}; // the date of [start, end)
    std::int64_t number = 0;
    std::string date; // as AppendDate gives it
};
