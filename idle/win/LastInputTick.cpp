#include "idle/LastInputTick.h"

#include <windows.h>

namespace zelta {

// The tick of Windows, the one GetLastInputInfo and the program's clock count in.
std::uint32_t steadyTick()
{
    return ::GetTickCount();
}

} // namespace zelta
