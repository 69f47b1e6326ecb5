/*
 * Runs KWin with a virtual screen on a private bus and sends it input through the idle_wl_client
 * helper. The bus and the copied binary are kept between calls to start(), so a restart launches
 * only the compositor and clients keep the same addresses. start() has to come before
 * clientEnvironment(), which reads the bus.
 */
#include "tests/idle/KWinServer.h"

#include <cstdlib>
#include <filesystem>

namespace zelta {

namespace {

const char* const socketName = "zelta-kwin";

// Going through env sets the display for the helper alone and leaves the test's own environment
// untouched.
std::vector<std::string> client(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"env", std::string("WAYLAND_DISPLAY=") + socketName,
                                     testProgramFolder() + "/idle_wl_client"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

} // namespace

bool KWinServer::start()
{
    if (!m_bus) {
        m_bus = std::make_unique<PrivateBus>();
        if (!m_bus->start()) {
            return false;
        }
    }
    if (m_binary.empty()) {
        m_binary = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/kwin_wayland";
        std::error_code error;
        std::filesystem::copy_file("/usr/bin/kwin_wayland", m_binary,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            return false;
        }
    }
    const bool started = m_process.start(
        {"env", "DBUS_SESSION_BUS_ADDRESS=" + m_bus->address(), "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1",
         "QT_QPA_PLATFORM=", m_binary, "--virtual", "--socket", socketName, "--no-lockscreen",
         "--no-global-shortcuts", "--no-kactivities", "--width", "640", "--height", "480"});
    // A running process may not have its socket yet, so a ping has to get through first.
    return started && waitForCommand(client({"ping"}), 30000);
}

bool KWinServer::input()
{
    return runCommand(client({"motion", "3"})) == 0;
}

DesktopServer::Environment KWinServer::clientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", socketName}, {"DISPLAY", ""}, {"DBUS_SESSION_BUS_ADDRESS", m_bus->address()}};
}

} // namespace zelta
