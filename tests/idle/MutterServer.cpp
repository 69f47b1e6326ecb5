/*
 * Runs a headless Mutter on a private bus and moves its pointer through a remote desktop session.
 * start() retries openRemoteDesktop() until the service answers, which also serves as the
 * readiness check. input() then uses the connection and session path kept from that attempt, and a
 * restart replaces both while keeping the bus.
 */
#include "tests/idle/MutterServer.h"

#include "tests/idle/WaitFor.h"

#include <systemd/sd-bus.h>

namespace zelta {

namespace {

const char* const socketName = "zelta-mutter";
const char* const remoteDesktop = "org.gnome.Mutter.RemoteDesktop";
const char* const sessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";

} // namespace

// The compositor is stopped here because m_bus is destroyed before the base class's members, and
// the bus should outlast its client.
MutterServer::~MutterServer()
{
    closeRemoteDesktop();
    m_process.stop();
}

bool MutterServer::start()
{
    closeRemoteDesktop();
    if (!m_bus) {
        m_bus = std::make_unique<PrivateBus>();
        if (!m_bus->start()) {
            return false;
        }
    }
    return m_process.start({"env", "DBUS_SESSION_BUS_ADDRESS=" + m_bus->address(), "mutter", "--headless",
                            "--wayland", "--no-x11", "--wayland-display", socketName, "--virtual-monitor",
                            "640x480"}) &&
           waitFor([this] { return openRemoteDesktop(); }, 30000);
}

bool MutterServer::openRemoteDesktop()
{
    closeRemoteDesktop();
    // The address is set by hand to reach the private bus, whatever the environment names. A
    // failure at any step drops the half-made connection, so the next retry starts afresh.
    if (sd_bus_new(&m_connection) < 0 || sd_bus_set_address(m_connection, m_bus->address().c_str()) < 0 ||
        sd_bus_set_bus_client(m_connection, 1) < 0 || sd_bus_start(m_connection) < 0) {
        closeRemoteDesktop();
        return false;
    }
    sd_bus_message* reply = nullptr;
    const char* path = nullptr;
    bool ok = sd_bus_call_method(m_connection, remoteDesktop, "/org/gnome/Mutter/RemoteDesktop",
                                 remoteDesktop, "CreateSession", nullptr, &reply, "") >= 0 &&
              sd_bus_message_read(reply, "o", &path) > 0;
    if (ok) {
        // path points into reply, so it is copied before the message is released.
        m_session = path;
        ok = sd_bus_call_method(m_connection, remoteDesktop, m_session.c_str(), sessionInterface, "Start",
                                nullptr, nullptr, "") >= 0;
    }
    sd_bus_message_unref(reply);
    if (!ok) {
        closeRemoteDesktop();
    }
    return ok;
}

void MutterServer::closeRemoteDesktop()
{
    if (m_connection) {
        sd_bus_flush_close_unref(m_connection);
        m_connection = nullptr;
    }
    m_session.clear();
}

bool MutterServer::input()
{
    // Without a session this returns false and makes no call.
    return m_connection &&
           sd_bus_call_method(m_connection, remoteDesktop, m_session.c_str(), sessionInterface,
                              "NotifyPointerMotionRelative", nullptr, nullptr, "dd", 3.0, 1.0) >= 0;
}

DesktopServer::Environment MutterServer::clientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", socketName}, {"DISPLAY", ""}, {"DBUS_SESSION_BUS_ADDRESS", m_bus->address()}};
}

} // namespace zelta
