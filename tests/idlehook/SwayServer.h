#pragma once

#include "tests/idlehook/DesktopServer.h"

// sway on its headless backend, input through wtype's virtual keyboard. sway refuses to run as
// root, so under root it runs as nobody, with a runtime folder of that user's own.
class CSwayServer : public CDesktopServer
{
public:
    ~CSwayServer() override;
    bool Start() override;
    bool Input() override;
    Environment ClientEnvironment() const override;

private:
    std::string folder;
    std::string socketName;
};
