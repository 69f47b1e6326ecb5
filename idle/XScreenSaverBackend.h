#pragma once

#include "idle/PollingBackend.h"
#include "idle/XcbConnection.h"

namespace zelta {

// The MIT-SCREEN-SAVER extension's milliseconds since the last user input, for servers without a
// usable SYNC idle counter.
class XScreenSaverBackend : public PollingBackend
{
public:
    ~XScreenSaverBackend() override { stop(); }
    const char* name() const override { return "xscreensaver"; }

protected:
    bool connect(IdleClock::time_point deadline) override;
    void disconnect() override;
    bool queryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) override;

private:
    XcbConnection m_x;
};

} // namespace zelta
