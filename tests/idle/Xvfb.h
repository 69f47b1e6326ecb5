#pragma once

#include "tests/idle/ChildProcess.h"

#include <string>

namespace zelta {

// A private X server for one test. The server picks a free display number itself and reports it
// once it accepts connections. -noreset: otherwise it resets, idle counter included, whenever its
// last client leaves.
class Xvfb
{
public:
    // screen: width x height x depth.
    bool start(const std::string& screen = "320x240x24");
    // ":N"
    const std::string& display() const { return m_display; }

private:
    ChildProcess m_server;
    std::string m_display;
};

} // namespace zelta
