#include "idlehook/IdleTracker.h"

#include <algorithm>

void CIdleTracker::Reset(std::uint32_t after, std::uint64_t idleMs)
{
    lastAfter = after;
    lastIdle = idleMs;
}

bool CIdleTracker::Observe(std::uint32_t before, std::uint32_t after, std::uint64_t idleMs,
                           std::uint32_t& tick)
{
    // Readings come a poll apart, so the elapsed times are small even when the tick wrapped
    // between them; the idle time itself is kept in 64 bits and never compared across a wrap.
    const std::uint64_t expectedBefore = lastIdle + std::uint32_t(before - lastAfter);
    const std::uint64_t expectedAfter = lastIdle + std::uint32_t(after - lastAfter);
    lastAfter = after;
    if (idleMs + toleranceMs < expectedBefore) {
        lastIdle = idleMs;
        tick = before - static_cast<std::uint32_t>(idleMs);
        return true;
    }
    // No new input: of the two latest moments for the old one, the earlier holds.
    lastIdle = std::max(idleMs, expectedAfter);
    return false;
}
