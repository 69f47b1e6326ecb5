#pragma once

#include <cstdint>
#include <ctime>

// Local calendar time by the C library's rules (TZ, or the system's zone when it is not set).
// The same as localtime: false when the time cannot be converted.
bool LocalCalendar(std::int64_t time, std::tm& parts);
// The same as mktime: fields out of range roll over (31 April is 1 May), tm_isdst < 0 leaves the
// daylight-saving flag to the zone, and parts comes back normalised. False when the time cannot be
// converted.
bool LocalSeconds(std::tm& parts, std::int64_t& time);
