#pragma once

#include "tests/idle/DesktopServer.h"

namespace zelta {

// Xvfb, input through xdotool. It keeps the display number it first chose when started again.
// -noreset: otherwise it resets, idle counter included, whenever its last client leaves.
class XvfbServer : public DesktopServer
{
public:
    bool start() override;
    bool input() override;
    Environment clientEnvironment() const override;

private:
    std::string m_display;
};

} // namespace zelta
