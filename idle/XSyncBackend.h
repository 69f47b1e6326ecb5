#pragma once

#include "idle/PollingBackend.h"
#include "idle/XcbConnection.h"

namespace zelta {

// The X server's IDLETIME system counter of the SYNC extension: milliseconds since the last input
// of any device on the server.
class XSyncBackend : public PollingBackend
{
public:
    ~XSyncBackend() override { stop(); }
    const char* name() const override { return "xsync"; }

protected:
    bool connect(IdleClock::time_point deadline) override;
    void disconnect() override;
    bool queryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) override;

private:
    XcbConnection m_x;
    std::uint32_t m_counter = 0;
};

} // namespace zelta
