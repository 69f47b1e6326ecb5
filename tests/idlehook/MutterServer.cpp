/*
 * Runs a headless mutter on a private bus and moves its pointer through the remote desktop
 * service. Start launches the server, then OpenRemoteDesktop makes the connection and session that
 * Input needs. Connection and session path are set and cleared together, and a restart replaces
 * both while the bus stays.
 */
#include "tests/idlehook/MutterServer.h"

#include "tests/idlehook/WaitFor.h"

#include <systemd/sd-bus.h>

namespace {

const char* const socketName = "zelta-mutter";
const char* const remoteDesktop = "org.gnome.Mutter.RemoteDesktop";
const char* const sessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";

} // namespace

CMutterServer::~CMutterServer()
{
    CloseRemoteDesktop();
    // Members are destroyed after this body and before the base class, so without this stop the
    // bus would go away under a running mutter.
    process.Stop();
}

bool CMutterServer::Start()
{
    // A session left from an earlier run means nothing to the new server.
    CloseRemoteDesktop();
    if (!bus) {
        bus = std::make_unique<CPrivateBus>();
        if (!bus->Start()) {
            return false;
        }
    }
    // The service appears on the bus some time after the process starts, so the whole opening is
    // retried, each time on a fresh connection, for up to 30 seconds.
    return process.Start({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus->Address(), "mutter", "--headless",
                          "--wayland", "--no-x11", "--wayland-display", socketName, "--virtual-monitor",
                          "640x480"}) &&
           WaitFor([this] { return OpenRemoteDesktop(); }, 30000);
}

bool CMutterServer::OpenRemoteDesktop()
{
    CloseRemoteDesktop();
    if (sd_bus_new(&connection) < 0 || sd_bus_set_address(connection, bus->Address().c_str()) < 0 ||
        sd_bus_set_bus_client(connection, 1) < 0 || sd_bus_start(connection) < 0) {
        CloseRemoteDesktop();
        return false;
    }
    sd_bus_message* reply = nullptr;
    const char* path = nullptr;
    bool ok = sd_bus_call_method(connection, remoteDesktop, "/org/gnome/Mutter/RemoteDesktop", remoteDesktop,
                                 "CreateSession", nullptr, &reply, "") >= 0 &&
              sd_bus_message_read(reply, "o", &path) > 0;
    if (ok) {
        // The path points into the reply, so it is copied before the reply is released below.
        session = path;
        ok = sd_bus_call_method(connection, remoteDesktop, session.c_str(), sessionInterface, "Start",
                                nullptr, nullptr, "") >= 0;
    }
    sd_bus_message_unref(reply);
    if (!ok) {
        CloseRemoteDesktop();
    }
    return ok;
}

void CMutterServer::CloseRemoteDesktop()
{
    if (connection) {
        sd_bus_flush_close_unref(connection);
        connection = nullptr;
    }
    session.clear();
}

bool CMutterServer::Input()
{
    // The arguments pass through a variadic call, so they must be doubles to match "dd"; a plain 3
    // would be misread.
    return connection &&
           sd_bus_call_method(connection, remoteDesktop, session.c_str(), sessionInterface,
                              "NotifyPointerMotionRelative", nullptr, nullptr, "dd", 3.0, 1.0) >= 0;
}

CDesktopServer::Environment CMutterServer::ClientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", socketName}, {"DISPLAY", ""}, {"DBUS_SESSION_BUS_ADDRESS", bus->Address()}};
}
