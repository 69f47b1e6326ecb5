/*
 * Judges whether a notification tells of input, by its distance from the latest start or resumed.
 */
#include "idlehook/NotifyTracker.h"

void NotifyTracker::start(std::uint32_t now)
{
    m_since = now;
    m_fresh = true;
}

bool NotifyTracker::onIdled(std::uint32_t now, std::uint32_t& tick)
{
    const std::uint32_t last = now - timeoutMs;
    // Correct across a tick wrap: resumed at 1000 and idled at 1400 give last 1150, burst 150.
    const std::int32_t burst = std::int32_t(last - m_since);
    const bool input =
        burst >= std::int32_t(m_fresh ? startSlackMs : 0) && burst <= std::int32_t(longestBurstMs);
    m_fresh = false;
    if (input) {
        tick = last;
    }
    return input;
}

std::uint32_t NotifyTracker::onResumed(std::uint32_t now)
{
    m_since = now;
    m_fresh = false;
    return now;
}
