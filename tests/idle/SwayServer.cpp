/*
 * Runs a real sway for a test inside a private temporary folder that serves as its runtime folder,
 * home and config location. A start makes the folder once, launches the process with a scrubbed
 * environment, watches the folder for the socket and then pings the compositor through it. Input
 * and the client environment use the folder and socket name recorded by the start, so they need
 * one that succeeded.
 */
#include "tests/idle/SwayServer.h"

#include "tests/idle/WaitFor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

namespace {
constexpr uid_t nobody = 65534;
}

SwayServer::~SwayServer()
{
    // The server goes first, so that it cannot write into the folder while that is being removed.
    m_process.stop();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

bool SwayServer::start()
{
    // A later start reuses the folder and its config, which keeps the paths already handed to
    // clients valid.
    if (m_folder.empty()) {
        std::string path = (std::filesystem::temp_directory_path() / "zelta-sway-XXXXXX").string();
        if (!::mkdtemp(path.data())) {
            return false;
        }
        m_folder = path;
        std::ofstream(m_folder + "/config") << "output * resolution 640x480\n";
        // Under root the new folder belongs to root, and sway running as nobody could not create
        // its socket there.
        if ((::geteuid() == 0 && ::chown(m_folder.c_str(), nobody, nobody) != 0) ||
            ::chmod(m_folder.c_str(), 0700) != 0) {
            return false;
        }
    }
    std::vector<std::string> argv = {"env",
                                     "-i",
                                     "PATH=/usr/bin:/bin",
                                     "XDG_RUNTIME_DIR=" + m_folder,
                                     "HOME=" + m_folder,
                                     "WLR_BACKENDS=headless",
                                     "WLR_LIBINPUT_NO_DEVICES=1",
                                     "WLR_RENDERER=pixman",
                                     "sway",
                                     "-c",
                                     m_folder + "/config"};
    if (::geteuid() == 0) {
        // The kernel drops a parent-death signal when a process changes its user, so setpriv is
        // asked to set one itself.
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                   "--pdeathsig", "SIGKILL"});
    }
    const bool started = m_process.start(argv);
    // sway picks the first free wayland-N itself.
    const bool listening =
        started && waitFor(
                       [&] {
                           for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
                               const std::string name = entry.path().filename().string();
                               // The socket test passes over the wayland-N.lock file beside it. A
                               // socket left by a killed server matches too, so only the ping
                               // below proves that something answers.
                               if (name.rfind("wayland-", 0) == 0 && entry.is_socket()) {
                                   m_socketName = name;
                                   return true;
                               }
                           }
                           return false;
                       },
                       20000);
    return listening &&
           waitForCommand({"env", "XDG_RUNTIME_DIR=" + m_folder, "WAYLAND_DISPLAY=" + m_socketName,
                           testProgramFolder() + "/idle_wl_client", "ping"},
                          20000);
}

bool SwayServer::input()
{
    return runCommand(
               {"env", "XDG_RUNTIME_DIR=" + m_folder, "WAYLAND_DISPLAY=" + m_socketName, "wtype", "a"}) == 0;
}

bool SwayServer::inputFor(int seconds, int intervalMs)
{
    // With 2 seconds and an interval of 100 ms this is 20 keys, followed by the single one, and
    // the command may take 12000 ms.
    const std::string keys(std::size_t(seconds * 1000 / intervalMs), 'a');
    // wtype waits after each key of a text, so the last key goes alone, with next to no wait after it.
    return runCommand({"env", "XDG_RUNTIME_DIR=" + m_folder, "WAYLAND_DISPLAY=" + m_socketName, "wtype", "-d",
                       std::to_string(intervalMs), keys, "-d", "1", "a"},
                      seconds * 1000 + 10000) == 0;
}

DesktopServer::Environment SwayServer::clientEnvironment() const
{
    return {{"XDG_RUNTIME_DIR", m_folder},
            {"WAYLAND_DISPLAY", m_socketName},
            {"DISPLAY", ""},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus"}};
}

} // namespace zelta
