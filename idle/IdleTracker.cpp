#include "idle/IdleTracker.h"

#include <algorithm>

namespace zelta {

void IdleTracker::reset(std::uint32_t after, std::uint64_t idleMs)
{
    m_lastAfter = after;
    m_lastIdle = idleMs;
}

bool IdleTracker::observe(std::uint32_t before, std::uint32_t after, std::uint64_t idleMs,
                          std::uint32_t& tick)
{
    // Readings come a poll apart, so the elapsed times are small even when the tick wrapped
    // between them; the idle time itself is kept in 64 bits and never compared across a wrap.
    const std::uint64_t expectedBefore = m_lastIdle + std::uint32_t(before - m_lastAfter);
    const std::uint64_t expectedAfter = m_lastIdle + std::uint32_t(after - m_lastAfter);
    m_lastAfter = after;
    if (idleMs + toleranceMs < expectedBefore) {
        m_lastIdle = idleMs;
        tick = before - static_cast<std::uint32_t>(idleMs);
        return true;
    }
    // No new input: of the two latest moments for the old one, the earlier holds.
    m_lastIdle = std::max(idleMs, expectedAfter);
    return false;
}

} // namespace zelta
