#pragma once

#include "tests/idle/DesktopServer.h"
#include "tests/idle/PrivateBus.h"

#include <memory>

namespace zelta {

// kwin_wayland --virtual on a private bus, input through its fake-input protocol. Debian gives the
// binary a file capability, which a container without that capability refuses to execute, so the
// test runs a plain copy of it.
class KWinServer : public DesktopServer
{
public:
    bool start() override;
    bool input() override;
    Environment clientEnvironment() const override;

private:
    std::unique_ptr<PrivateBus> m_bus;
    std::string m_binary;
};

} // namespace zelta
