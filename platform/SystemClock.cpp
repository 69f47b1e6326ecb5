/*
 * Supplies the program's clock through a replaceable pointer that starts at the real system clock.
 */
#include "platform/SystemClock.h"

#include "platform/SystemTick.h"

#include <chrono>

namespace zelta {

std::int64_t SystemClock::now() const
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::uint32_t SystemClock::tickCount() const
{
    return systemTick();
}

namespace {
SystemClock systemClock;
Clock* currentClock = &systemClock;
} // namespace

Clock& appClock()
{
    return *currentClock;
}

void setAppClock(Clock* clock)
{
    // Null restores the system clock; a substitute is not owned and must outlive its use.
    currentClock = clock ? clock : &systemClock;
}

} // namespace zelta
