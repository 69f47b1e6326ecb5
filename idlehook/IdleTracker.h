#pragma once

#include <cstdint>

// Turns successive readings of "idle for N ms" into the tick of the last input. A reading shows new
// input only when the idle time is shorter than the previous one plus the time that passed since:
// then the last input moved forward. The clock is read before each query, so a late answer looks a
// little idler, never busier; the tolerance only absorbs rounding to whole milliseconds.
class CIdleTracker
{
public:
    static constexpr std::uint32_t toleranceMs = 50;

    // A reading that stores nothing: what was seen when watching started.
    void Reset(std::uint32_t now, std::uint64_t idleMs);
    // True when the reading shows input since the previous one; tick is then that input's tick.
    bool Observe(std::uint32_t now, std::uint64_t idleMs, std::uint32_t& tick);
    // Input happened at now.
    void Input(std::uint32_t now);

private:
    std::uint32_t lastNow = 0;
    std::uint64_t lastIdle = 0;
};
