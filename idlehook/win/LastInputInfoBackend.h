#pragma once

#include "idlehook/PollingBackend.h"

// The last input of the session as Windows itself keeps it (GetLastInputInfo): every keyboard and
// mouse event of the desktop, whichever process it goes to, without a hook in any of them.
class CLastInputInfoBackend : public CPollingBackend
{
public:
    ~CLastInputInfoBackend() override { Stop(); }
    const char* Name() const override { return "lastinput"; }

protected:
    bool Connect(IdleClock::time_point) override { return true; }
    void Disconnect() override {}
    bool QueryIdle(std::uint64_t& idleMs, IdleClock::time_point) override;
};
