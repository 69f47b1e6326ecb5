#pragma once

#include "idle/PollingBackend.h"

namespace zelta {

// The last input of the session as Windows itself keeps it (GetLastInputInfo): every keyboard and
// mouse event of the desktop, whichever process it goes to, without a hook in any of them.
class LastInputInfoBackend : public PollingBackend
{
public:
    ~LastInputInfoBackend() override { stop(); }
    const char* name() const override { return "lastinput"; }

protected:
    bool connect(IdleClock::time_point) override { return true; }
    void disconnect() override {}
    bool queryIdle(std::uint64_t& idleMs, IdleClock::time_point) override;
};

} // namespace zelta
