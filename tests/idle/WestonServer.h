#pragma once

#include "tests/idle/DesktopServer.h"

namespace zelta {

// weston on its headless backend. It has no idle protocol and, without input devices, no seat.
class WestonServer : public DesktopServer
{
public:
    bool start() override;
    bool input() override { return false; }
    Environment clientEnvironment() const override;
};

} // namespace zelta
