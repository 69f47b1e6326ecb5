#pragma once

#include "idlehook/IdleBackend.h"

// No input source at all: the tick moves only when the program writes it. For tests, chosen only
// by name.
class CManualBackend : public CIdleBackend
{
public:
    const char* Name() const override { return "manual"; }
    bool Start(CLastInputTick&, IdleClock::time_point) override { return true; }
    void Stop() override {}
};
