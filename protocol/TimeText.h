#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// Text forms of a time value (seconds since 1970), all in local time. Each is empty when the time
// cannot be converted to local time.
std::string DateText(std::int64_t time);     // 20050110
std::string TimeText(std::int64_t time);     // 0930
std::string StampText(std::int64_t time);    // 200501100930
std::string DisplayDate(std::int64_t time);  // 10/01/2005
std::string DisplayTime(std::int64_t time);  // 09:30
std::string DisplayStamp(std::int64_t time); // 10/01/2005 09:30
std::string HourText(std::int64_t time);     // 9
std::string MinuteText(std::int64_t time);   // 30

bool ToLocal(std::int64_t time, std::tm& parts);

// Local calendar time to seconds. Days beyond the month roll over (31 April is 1 May); a time of
// the repeated autumn hour is its first, summer-time occurrence, and a time of the skipped spring
// hour is read with the offset before the change, always, whatever was converted before. False
// when the library cannot convert it.
bool FromLocal(int year, int month, int day, int hour, int minute, int second, std::int64_t& time);

// Parses YYYYMMDDHHMM; returns 0 and sets error when the text is not a valid stamp.
std::int64_t ParseStamp(std::string_view text, std::string& error);
