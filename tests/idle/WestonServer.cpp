/*
 * Starts a headless weston under a fixed socket name and counts it as up once the ping client
 * exits with 0, tried for up to 20 seconds. Clients are given that socket and a bus path that does
 * not exist.
 */
#include "tests/idle/WestonServer.h"

namespace zelta {

namespace {
const char* const socketName = "zelta-weston";
}

bool WestonServer::start()
{
    return m_process.start({"weston", "--backend=headless-backend.so", "--socket=" + std::string(socketName),
                            "--width=640", "--height=480"}) &&
           waitForCommand({"env", "WAYLAND_DISPLAY=" + std::string(socketName),
                           testProgramFolder() + "/idle_wl_client", "ping"},
                          20000);
}

DesktopServer::Environment WestonServer::clientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", socketName},
            {"DISPLAY", ""},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus"}};
}

} // namespace zelta
