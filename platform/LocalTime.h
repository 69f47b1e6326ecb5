#pragma once

#include <cstdint>
#include <ctime>

namespace zelta {

// Local calendar time by the C library's rules (TZ, or the system's zone when it is not set).
// The same as localtime: false when the time cannot be converted.
bool localCalendar(std::int64_t time, std::tm& parts);
// The same as mktime: fields out of range roll over (31 April is 1 May), tm_isdst < 0 leaves the
// daylight-saving flag to the zone, and parts comes back normalised. With the flag left open, a
// time of the repeated autumn hour is its first occurrence and one of the skipped spring hour is
// read as standard time (an hour later on the clock). False when the time cannot be converted.
bool localSeconds(std::tm& parts, std::int64_t& time);

} // namespace zelta
