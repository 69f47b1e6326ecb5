#include "platform/SystemTick.h"

#include <windows.h>

namespace zelta {

// The same count the idle library's last-input times are in.
std::uint32_t systemTick()
{
    return ::GetTickCount();
}

} // namespace zelta
