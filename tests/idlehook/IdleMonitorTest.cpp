/*
 * Checks how CIdleMonitor chooses a backend from the environment and what it reports when none can
 * run. The tests set the session variables through CEnvScope before Init or PlatformBackendOrder
 * reads them, and point them at nothing, at mute sockets or at CFakeCompositor. The monitors run
 * on FakeTick, so a test moves time by writing fakeTickNow; the time limit alone is measured on
 * the real IdleClock.
 */
#include "idlehook/IdleMonitor.h"
#include "idlehook/BackendFactory.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/FakeCompositor.h"
#include "tests/idlehook/FakeTick.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

TEST(IdleMonitorTest, ManualTickWrapsLikeTheTickCount)
{
    CEnvScope env;
    env.Set("ZELTA_IDLE_BACKEND", "manual");
    // 256 ticks before the wrap. The later 0x100 lies 256 after it, which makes the idle time
    // 0x200.
    fakeTickNow = 0xFFFFFF00u;
    CIdleMonitor monitor(FakeTick);
    ASSERT_EQ(monitor.Init(), 1);
    EXPECT_EQ(monitor.BackendName(), "manual");
    EXPECT_EQ(monitor.LastInput(), 0xFFFFFF00u);
    fakeTickNow = 0x100;
    // The idle time is still a plain unsigned difference across the wrap.
    EXPECT_EQ(fakeTickNow - monitor.LastInput(), 0x200u);
    // SetLastInput returns the tick it replaces, so each call hands back what the one before it
    // stored, starting with the tick taken at Init.
    EXPECT_EQ(monitor.SetLastInput(0xFFFFFFFFu), 0xFFFFFF00u);
    EXPECT_EQ(monitor.SetLastInput(5), 0xFFFFFFFFu);
    EXPECT_EQ(monitor.LastInput(), 5u);
}

TEST(IdleMonitorTest, FailsWithoutABackend)
{
    struct Case
    {
        const char* forced;
        const char* why;
    };
    // An empty name leaves the choice to the session, and with both display variables empty there
    // is no candidate at all. The other names skip that choice and fail by themselves.
    for (const Case& c : {Case{"", "no desktop session"}, Case{"joystick", "unknown name"},
                          Case{"xsync", "no X server"}, Case{"mutter", "no bus"}}) {
        CEnvScope env;
        env.Set("ZELTA_IDLE_BACKEND", c.forced);
        env.Set("DISPLAY", "");
        env.Set("WAYLAND_DISPLAY", "");
        env.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus");
        CIdleMonitor monitor(FakeTick);
        EXPECT_EQ(monitor.Init(), 0) << c.why;
        EXPECT_EQ(monitor.BackendName(), "") << c.why;
    }
}

struct OrderCase
{
    const char* wayland;
    const char* display;
    std::vector<std::string> order;
};

TEST(BackendOrderTest, FollowsTheSession)
{
    // An empty variable counts as no display. The bus services are candidates in a Wayland session
    // only, where they come before the X backends.
    const OrderCase cases[] = {
        {"wayland-0", ":0", {"wayland", "mutter", "screensaver", "xsync", "xscreensaver"}},
        {"wayland-0", "", {"wayland", "mutter", "screensaver"}},
        {"", ":0", {"xsync", "xscreensaver"}},
        {"", "", {}},
    };
    for (const OrderCase& c : cases) {
        CEnvScope env;
        env.Set("WAYLAND_DISPLAY", c.wayland);
        env.Set("DISPLAY", c.display);
        EXPECT_EQ(PlatformBackendOrder(), c.order) << c.wayland << " " << c.display;
    }
}

// A server that accepts the connection and never says a word: a stopped compositor, X server or
// bus. Every backend gives up on it within the library's time limit.
class CSilentSocket
{
public:
    // An abstract socket when abstract, else a file at path.
    CSilentSocket(const std::string& path, bool abstract)
        : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A leading zero byte marks an abstract name. The zeroed struct already holds it, so the
        // name is copied in one byte later.
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        if (!abstract) {
            ::unlink(path.c_str());
            unlinkPath = path;
        }
        // For an abstract name each counted byte is part of the name, so no terminator may be
        // included; a file path counts its own. "/tmp/.X11-unix/X3000" has 20 characters and gives
        // 2 + 1 + 20 = 23 either way.
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        // The kernel completes up to the backlog's worth of connections without an accept, so
        // clients connect and then wait for an answer that does not come.
        listening =
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd, 16) == 0;
    }
    ~CSilentSocket()
    {
        ::close(fd);
        if (!unlinkPath.empty()) {
            ::unlink(unlinkPath.c_str());
        }
    }
    bool listening = false;

private:
    int fd;
    // Stays empty for an abstract socket, whose name goes away with the descriptor.
    std::string unlinkPath;
};

TEST(IdleMonitorTest, GivesUpOnServersThatDoNotAnswer)
{
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    // Gives 3000 to 22999, far above the usual display numbers, and makes a clash between test
    // processes running side by side unlikely.
    const int displayNumber = 3000 + int(::getpid() % 20000);
    CSilentSocket compositor(runtime + "/silent-wayland", false);
    CSilentSocket bus(runtime + "/silent-bus", false);
    // Xlib clients on Linux try the abstract name for a local display, so no file in the shared
    // X11 folder is needed.
    CSilentSocket x("/tmp/.X11-unix/X" + std::to_string(displayNumber), true);
    ASSERT_TRUE(compositor.listening && bus.listening && x.listening);
    CEnvScope env;
    env.Set("WAYLAND_DISPLAY", "silent-wayland");
    env.Set("DISPLAY", ":" + std::to_string(displayNumber));
    env.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/silent-bus");
    // The empty name comes first and walks all five candidates, since both displays are set. Its
    // Init must fit them together into the same limit that a single forced backend gets.
    for (const char* forced : {"", "wayland", "mutter", "screensaver", "xsync", "xscreensaver"}) {
        env.Set("ZELTA_IDLE_BACKEND", forced);
        CIdleMonitor monitor(FakeTick);
        const auto start = IdleClock::now();
        EXPECT_EQ(monitor.Init(), 0) << forced;
        EXPECT_LE(IdleClock::now() - start, CIdleMonitor::timeLimit) << forced;
        EXPECT_FALSE(monitor.Refused().empty()) << forced;
    }
}

TEST(IdleMonitorTest, RefusalNamesEveryBackendTriedAndWhy)
{
    CFakeCompositor compositor;
    // Version 0 leaves the compositor reachable but without a notifier, so the wayland refusal is
    // about the missing protocol and not a failed connection. The empty DISPLAY keeps the X
    // backends out, hence three entries.
    ASSERT_TRUE(compositor.Start(0));
    CEnvScope env;
    env.Set("ZELTA_IDLE_BACKEND", "");
    env.Set("WAYLAND_DISPLAY", compositor.SocketName());
    env.Set("DISPLAY", "");
    env.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus");
    CIdleMonitor monitor(FakeTick);
    ASSERT_EQ(monitor.Init(), 0);
    const auto refused = monitor.Refused();
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[0].first, "wayland");
    EXPECT_EQ(refused[0].second, "the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
    EXPECT_EQ(refused[1].first, "mutter");
    EXPECT_EQ(refused[2].first, "screensaver");
    for (const auto& [name, why] : refused) {
        EXPECT_NE(why, "") << name;
    }
    // Searching backwards from position 0 can match only there, which makes this a test for the
    // prefix.
    EXPECT_EQ(monitor.Summary().rfind("no idle backend can run; wayland: the compositor offers neither", 0),
              0u)
        << monitor.Summary();
}

} // namespace
