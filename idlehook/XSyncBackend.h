#pragma once

#include "idlehook/PollingBackend.h"
#include "idlehook/XcbConnection.h"

// The X server's IDLETIME system counter of the SYNC extension: milliseconds since the last input
// of any device on the server.
class CXSyncBackend : public CPollingBackend
{
public:
    ~CXSyncBackend() override { Stop(); }
    const char* Name() const override { return "xsync"; }

protected:
    bool Connect(IdleClock::time_point deadline) override;
    void Disconnect() override;
    bool QueryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) override;

private:
    CXcbConnection x;
    std::uint32_t counter = 0;
};
