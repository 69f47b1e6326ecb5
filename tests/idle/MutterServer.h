#pragma once

#include "tests/idle/DesktopServer.h"
#include "tests/idle/PrivateBus.h"

#include <memory>
#include <string>

struct sd_bus;

namespace zelta {

// mutter --headless on a private bus, input through its remote desktop service, whose session
// lives as long as the bus connection that made it.
class MutterServer : public DesktopServer
{
public:
    ~MutterServer() override;
    bool start() override;
    bool input() override;
    Environment clientEnvironment() const override;

private:
    bool openRemoteDesktop();
    void closeRemoteDesktop();

    std::unique_ptr<PrivateBus> m_bus;
    sd_bus* m_connection = nullptr;
    std::string m_session;
};

} // namespace zelta
