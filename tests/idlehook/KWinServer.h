#pragma once

#include "tests/idlehook/DesktopServer.h"
#include "tests/idlehook/PrivateBus.h"

#include <memory>

// kwin_wayland --virtual on a private bus, input through its fake-input protocol. Debian gives the
// binary a file capability, which a container without that capability refuses to execute, so the
// test runs a plain copy of it.
class CKWinServer : public CDesktopServer
{
public:
    bool Start() override;
    bool Input() override;
    Environment ClientEnvironment() const override;
    // A window that holds an idle inhibitor until StopInhibitor.
    bool StartInhibitor();
    void StopInhibitor() { inhibitor.Stop(); }

private:
    std::unique_ptr<CPrivateBus> bus;
    std::string binary;
    CChildProcess inhibitor;
};
