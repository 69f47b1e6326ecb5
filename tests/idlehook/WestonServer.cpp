/*
 * Runs weston headless under one fixed socket name and reports it started once idle_wl_client gets
 * through to it within 20 seconds.
 */
#include "tests/idlehook/WestonServer.h"

namespace {
const char* const socketName = "zelta-weston";
}

bool CWestonServer::Start()
{
    return process.Start({"weston", "--backend=headless-backend.so", "--socket=" + std::string(socketName),
                          "--width=640", "--height=480"}) &&
           WaitForCommand({"env", "WAYLAND_DISPLAY=" + std::string(socketName),
                           TestProgramFolder() + "/idle_wl_client", "ping"},
                          20000);
}

CDesktopServer::Environment CWestonServer::ClientEnvironment() const
{
    // The empty DISPLAY and the bus path that does not exist leave a client only the Wayland
    // socket.
    return {{"WAYLAND_DISPLAY", socketName},
            {"DISPLAY", ""},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus"}};
}
