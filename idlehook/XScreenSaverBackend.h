#pragma once

#include "idlehook/PollingBackend.h"
#include "idlehook/XcbConnection.h"

// The MIT-SCREEN-SAVER extension's milliseconds since the last user input, for servers without a
// usable SYNC idle counter.
class CXScreenSaverBackend : public CPollingBackend
{
public:
    ~CXScreenSaverBackend() override { Stop(); }
    const char* Name() const override { return "xscreensaver"; }

protected:
    bool Connect(IdleClock::time_point deadline) override;
    void Disconnect() override;
    bool QueryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) override;

private:
    CXcbConnection x;
};
