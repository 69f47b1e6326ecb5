#pragma once

#include <cstdint>

namespace zelta {

// Turns successive readings of "idle for N ms" into the tick of the last input. Each reading is
// taken between two readings of the clock, before the question and after the answer, since the
// server measured somewhere in between. A reading shows new input only when the earliest moment
// it allows for the last input lies past the latest moment the readings so far allow: so an answer
// that is slow one time and quick the next is not taken for input. The tolerance only absorbs
// rounding to whole milliseconds. The input is placed at its earliest possible moment.
class IdleTracker
{
public:
    static constexpr std::uint32_t toleranceMs = 50;

    // A reading that stores nothing: what was seen when watching started.
    void reset(std::uint32_t after, std::uint64_t idleMs);
    // True when the reading shows input since the previous one; tick is then that input's tick.
    bool observe(std::uint32_t before, std::uint32_t after, std::uint64_t idleMs, std::uint32_t& tick);

private:
    // The last input seen so far happened at m_lastAfter - m_lastIdle at the latest.
    std::uint32_t m_lastAfter = 0;
    std::uint64_t m_lastIdle = 0;
};

} // namespace zelta
