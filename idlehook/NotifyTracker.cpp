#include "idlehook/NotifyTracker.h"

void CNotifyTracker::Start(std::uint32_t now)
{
    tracker.Reset(now, 0);
    active = true;
}

bool CNotifyTracker::OnIdled(std::uint32_t now, std::uint32_t& tick)
{
    active = false;
    return tracker.Observe(now, timeoutMs, tick);
}

std::uint32_t CNotifyTracker::OnResumed(std::uint32_t now)
{
    active = true;
    tracker.Input(now);
    return now;
}

bool CNotifyTracker::OnWake(std::uint32_t now, std::uint32_t& tick)
{
    return active && tracker.Observe(now, timeoutMs + graceMs, tick);
}
