#pragma once

#include <cstdint>

namespace zelta {

// Every "now" of the program comes from here, so tests can set the time and let hours pass
// without sleeping.
class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t now() const = 0;
    // Milliseconds of a monotonic clock, wrapping after about 49.7 days.
    virtual std::uint32_t tickCount() const = 0;
};

Clock& appClock();
// nullptr puts the system clock back.
void setAppClock(Clock* clock);

} // namespace zelta
