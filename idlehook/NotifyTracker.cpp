#include "idlehook/NotifyTracker.h"

void CNotifyTracker::Start(std::uint32_t now)
{
    created = now;
    fresh = true;
}

bool CNotifyTracker::OnIdled(std::uint32_t now, std::uint32_t& tick)
{
    const std::uint32_t last = now - timeoutMs;
    const bool input = !fresh || std::int32_t(last - created) > std::int32_t(startSlackMs);
    fresh = false;
    if (input) {
        tick = last;
    }
    return input;
}

std::uint32_t CNotifyTracker::OnResumed(std::uint32_t now)
{
    fresh = false;
    return now;
}
