#pragma once

#include "tests/idlehook/DesktopServer.h"

// weston on its headless backend. It has no idle protocol and, without input devices, no seat.
class CWestonServer : public CDesktopServer
{
public:
    bool Start() override;
    bool Input() override { return false; }
    Environment ClientEnvironment() const override;
};
