#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace zelta {

// Text forms of a time value (seconds since 1970), all in local time. Each is empty when the time
// cannot be converted to local time.
std::string dateText(std::int64_t time);  // 20050110
std::string timeText(std::int64_t time);  // 0930
std::string stampText(std::int64_t time); // 200501100930
// stampText of the local parts of a time, appended to out.
void appendStampText(std::string& out, const std::tm& parts);
std::string displayDate(std::int64_t time);  // 10/01/2005
std::string displayTime(std::int64_t time);  // 09:30
std::string displayStamp(std::int64_t time); // 10/01/2005 09:30
std::string hourText(std::int64_t time);     // 9
std::string minuteText(std::int64_t time);   // 30

bool toLocal(std::int64_t time, std::tm& parts);
// The same, with the span [dayStart, dayEnd) around time within which the calendar parts differ
// only by the time of day, as an offset from dayStart; the span is empty when time's day has an
// offset change.
bool toLocalDay(std::int64_t time, std::tm& parts, std::int64_t& dayStart, std::int64_t& dayEnd);

// Local calendar time to seconds. Days beyond the month roll over (31 April is 1 May); a time of
// the repeated autumn hour is its first, summer-time occurrence, and a time of the skipped spring
// hour is read with the offset before the change, always, whatever was converted before. False
// when the library cannot convert it.
bool fromLocal(int year, int month, int day, int hour, int minute, int second, std::int64_t& time);
// The start of a day that has no offset change (86400 s, no skipped or repeated hour), so any time
// of it is the start plus its hours, minutes and seconds as fromLocal gives it. False for other
// days and for dates beyond their month's end.
bool regularDayStart(int year, int month, int day, std::int64_t& start);

// Parses YYYYMMDDHHMM; returns 0 and sets error when the text is not a valid stamp.
std::int64_t parseStamp(std::string_view text, std::string& error);

} // namespace zelta
