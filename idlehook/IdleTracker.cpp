#include "idlehook/IdleTracker.h"

#include <algorithm>

void CIdleTracker::Reset(std::uint32_t now, std::uint64_t idleMs)
{
    lastNow = now;
    lastIdle = idleMs;
}

bool CIdleTracker::Observe(std::uint32_t now, std::uint64_t idleMs, std::uint32_t& tick)
{
    // Readings come a poll apart, so the elapsed time is small even when the tick wrapped between
    // them; the idle time itself is kept in 64 bits and never compared across a wrap.
    const std::uint32_t elapsed = now - lastNow;
    const std::uint64_t expected = lastIdle + elapsed;
    lastNow = now;
    if (idleMs + toleranceMs < expected) {
        lastIdle = idleMs;
        tick = now - static_cast<std::uint32_t>(idleMs);
        return true;
    }
    lastIdle = std::min(idleMs, expected);
    return false;
}

void CIdleTracker::Input(std::uint32_t now)
{
    Reset(now, 0);
}
