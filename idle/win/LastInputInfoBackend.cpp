#include "idle/win/LastInputInfoBackend.h"

#include <windows.h>

namespace zelta {

bool LastInputInfoBackend::queryIdle(std::uint64_t& idleMs, IdleClock::time_point)
{
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetLastInputInfo(&info)) {
        return false;
    }
    // Both ticks wrap together, so the difference is right across a wrap too.
    idleMs = static_cast<std::uint32_t>(::GetTickCount() - info.dwTime);
    return true;
}

} // namespace zelta
