#include "idle/NotifyTracker.h"

namespace zelta {

void NotifyTracker::start(std::uint32_t now, bool inhibitorsHoldIdled)
{
    m_inhibitorsHoldIdled = inhibitorsHoldIdled;
    m_busy = true;
    m_seenInput = false;
    m_probeAt = now + probeAfterMs;
}

bool NotifyTracker::onIdled(std::uint32_t now, std::uint32_t& tick)
{
    m_busy = false;
    // Without a resumed since the start this is the notification's own first idled, or an
    // inhibitor that was there from the start going.
    if (!m_seenInput) {
        return false;
    }
    const std::uint32_t last = now - timeoutMs;
    const std::int32_t unseen = std::int32_t(last - m_input);
    if (unseen <= 0 || (m_inhibitorsHoldIdled && unseen > std::int32_t(longestUnseenMs))) {
        return false;
    }
    tick = last;
    return true;
}

std::uint32_t NotifyTracker::onResumed(std::uint32_t now)
{
    m_busy = true;
    m_seenInput = true;
    m_input = now;
    m_probeAt = now + probeAfterMs;
    return now;
}

int NotifyTracker::probeDelay(std::uint32_t now) const
{
    if (!m_busy) {
        return -1;
    }
    const std::int32_t left = std::int32_t(m_probeAt - now);
    return left > 0 ? int(left) : 0;
}

} // namespace zelta
