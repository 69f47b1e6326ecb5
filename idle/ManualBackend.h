#pragma once

#include "idle/IdleBackend.h"

namespace zelta {

// No input source at all: the tick moves only when the program writes it. For tests, chosen only
// by name.
class ManualBackend : public IdleBackend
{
public:
    const char* name() const override { return "manual"; }
    bool start(LastInputTick&, IdleClock::time_point) override { return true; }
    void stop() override {}
};

} // namespace zelta
