#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Local calendar parts of many times in ascending order, without asking the time library for
// each one: within an hour that holds no offset change, the parts follow from the hour's start.
// A report walks a million records, and most of them share their hour with the one before.
class CLocalTimeCache
{
public:
    // The same parts ToLocal gives; false when the time cannot be converted.
    bool Get(std::int64_t time, std::tm& parts);

    // The display forms of the time (as DisplayDate and DisplayTime), appended to out.
    void AppendDate(std::int64_t time, std::string& out);
    void AppendTime(std::int64_t time, std::string& out);

private:
    std::int64_t hourStart = 0;
    std::tm hourParts{};
    bool usable = false;
};
