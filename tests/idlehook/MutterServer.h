#pragma once

#include "tests/idlehook/DesktopServer.h"
#include "tests/idlehook/PrivateBus.h"

#include <memory>
#include <string>

struct sd_bus;

// mutter --headless on a private bus, input through its remote desktop service, whose session
// lives as long as the bus connection that made it.
class CMutterServer : public CDesktopServer
{
public:
    ~CMutterServer() override;
    bool Start() override;
    bool Input() override;
    Environment ClientEnvironment() const override;

private:
    bool OpenRemoteDesktop();
    void CloseRemoteDesktop();

    std::unique_ptr<CPrivateBus> bus;
    sd_bus* connection = nullptr;
    std::string session;
};
