#pragma once

#include "tests/idlehook/DesktopServer.h"

// Xvfb, input through xdotool. It keeps the display number it first chose when started again.
// -noreset: otherwise it resets, idle counter included, whenever its last client leaves.
class CXvfbServer : public CDesktopServer
{
public:
    bool Start() override;
    bool Input() override;
    Environment ClientEnvironment() const override;

private:
    std::string display;
};
