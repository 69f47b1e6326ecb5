#pragma once

#include "protocol/LocalDayCache.h"

#include <cstdint>
#include <ctime>
#include <string>

// Local calendar parts and display forms of many times, appended straight to a report's output
// without a string per call. It keeps the day it converted last, so a report that walks a
// million records in time order asks the time library about once a day.
class CLocalTimeCache
{
public:
    // The same parts ToLocal gives; false when the time cannot be converted.
    bool Get(std::int64_t time, std::tm& parts);

    // The display forms of the time (as DisplayDate and DisplayTime), appended to out.
    void AppendDate(std::int64_t time, std::string& out);
    void AppendTime(std::int64_t time, std::string& out);
    // Both, with a semicolon between them, from one conversion.
    void AppendDateAndTime(std::int64_t time, std::string& out);
    // The date of a time whose calendar parts are known already.
    static void AppendDate(std::int64_t time, const std::tm& parts, std::string& out);

private:
    CLocalDayCache days;
};
