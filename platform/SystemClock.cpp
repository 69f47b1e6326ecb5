#include "platform/SystemClock.h"

#include <chrono>

std::int64_t CSystemClock::Now() const
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::uint32_t CSystemClock::TickCount() const
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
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
