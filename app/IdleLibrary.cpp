/*
 * Passes each call of the idle source interface straight to the C idle library and keeps no state
 * itself.
 */
#include "app/IdleLibrary.h"

#include "idle/ZeltaIdleUI.h"

namespace zelta {

bool IdleLibrary::init()
{
    return IdleUIInit() != 0;
}

void IdleLibrary::term()
{
    IdleUITerm();
}

std::uint32_t IdleLibrary::lastInputTick() const
{
    return IdleUIGetLastInputTime();
}

void IdleLibrary::setLastInputTick(std::uint32_t tick)
{
    IdleUISetLastInputTime(tick);
}

} // namespace zelta
