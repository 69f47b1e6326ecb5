/*
 * Exposes one process-wide idle monitor as plain C functions, each passing its call straight on to
 * that shared object.
 */
#include "idlehook/ZeltaIdleUI.h"

#include "idlehook/IdleMonitor.h"

namespace {
CIdleMonitor monitor;
}

extern "C" {

int IdleUIInit(void)
{
    return monitor.Init();
}

void IdleUITerm(void)
{
    monitor.Term();
}

uint32_t IdleUIGetLastInputTime(void)
{
    return monitor.LastInput();
}

uint32_t IdleUISetLastInputTime(uint32_t tick)
{
    return monitor.SetLastInput(tick);
}
}
