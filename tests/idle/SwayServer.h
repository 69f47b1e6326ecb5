#pragma once

#include "tests/idle/DesktopServer.h"

namespace zelta {

// sway on its headless backend, input through wtype's virtual keyboard. sway refuses to run as
// root, so under root it runs as nobody, with a runtime folder of that user's own.
class SwayServer : public DesktopServer
{
public:
    ~SwayServer() override;
    bool start() override;
    bool input() override;
    // One wtype for all of it: a wtype for each key starts too slowly to keep the pace.
    bool inputFor(int seconds, int intervalMs) override;
    Environment clientEnvironment() const override;

private:
    std::string m_folder;
    std::string m_socketName;
};

} // namespace zelta
