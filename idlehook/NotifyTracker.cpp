#include "idlehook/NotifyTracker.h"

void CNotifyTracker::Start(std::uint32_t now)
{
    since = now;
    fresh = true;
}

bool CNotifyTracker::OnIdled(std::uint32_t now, std::uint32_t& tick)
{
    const std::uint32_t last = now - timeoutMs;
    const std::int32_t burst = std::int32_t(last - since);
    const bool input =
        burst >= std::int32_t(fresh ? startSlackMs : 0) && burst <= std::int32_t(longestBurstMs);
    fresh = false;
    if (input) {
        tick = last;
    }
    return input;
}

std::uint32_t CNotifyTracker::OnResumed(std::uint32_t now)
{
    since = now;
    fresh = false;
    return now;
}
