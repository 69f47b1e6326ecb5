#include "idle/ZeltaIdleUI.h"

#include "idle/IdleMonitor.h"

#include <cstdio>

namespace {
zelta::IdleMonitor monitor;
}

extern "C" {

int IdleUIInit(void)
{
    const int started = monitor.init();
    // The program's log (its standard error, the journal under a desktop session) says which
    // source of input it uses, or why there is none.
    std::fprintf(stderr, "ZeltaIdleUI: %s\n", monitor.summary().c_str());
    return started;
}

void IdleUITerm(void)
{
    monitor.term();
}

uint32_t IdleUIGetLastInputTime(void)
{
    return monitor.lastInput();
}

uint32_t IdleUISetLastInputTime(uint32_t tick)
{
    return monitor.setLastInput(tick);
}
}
