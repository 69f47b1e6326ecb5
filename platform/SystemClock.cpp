#include "platform/SystemClock.h"

#include "platform/SystemTick.h"

#include <chrono>

std::int64_t CSystemClock::Now() const
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::uint32_t CSystemClock::TickCount() const
{
    return SystemTick();
}

namespace {
CSystemClock systemClock;
CClock* currentClock = &systemClock;
} // namespace

CClock& AppClock()
{
    return *currentClock;
}

void SetAppClock(CClock* clock)
{
    currentClock = clock ? clock : &systemClock;
}
