/*
 * Checks how IdleMonitor chooses, starts and gives up on backends, steered through environment
 * variables held in an EnvScope. The variables are set before init(), whose 0 or 1 is then
 * compared with backendName(), refused() and summary(). Time comes from fakeTick, so the wrap test
 * can place the clock where it likes. SilentSocket and FakeCompositor stand in for servers that
 * hang or offer too little.
 */
#include "idle/IdleMonitor.h"
#include "idle/BackendFactory.h"
#include "tests/idle/EnvScope.h"
#include "tests/idle/FakeCompositor.h"
#include "tests/idle/FakeTick.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zelta {

namespace {

TEST(IdleMonitorTest, ManualTickWrapsLikeTheTickCount)
{
    EnvScope env;
    env.set("ZELTA_IDLE_BACKEND", "manual");
    // 256 ticks before the 32-bit count wraps. init() takes this as the last input; moving on to
    // 0x100 gives 0x100 - 0xFFFFFF00 = 0x200, or 512 ticks.
    fakeTickNow = 0xFFFFFF00u;
    IdleMonitor monitor(fakeTick);
    ASSERT_EQ(monitor.init(), 1);
    EXPECT_EQ(monitor.backendName(), "manual");
    EXPECT_EQ(monitor.lastInput(), 0xFFFFFF00u);
    fakeTickNow = 0x100;
    // The idle time is still a plain unsigned difference across the wrap.
    EXPECT_EQ(fakeTickNow - monitor.lastInput(), 0x200u);
    // setLastInput() returns the value it replaces, so each call also checks the one before. Going
    // from 0xFFFFFFFF to 5 shows that a written value may be numerically smaller.
    EXPECT_EQ(monitor.setLastInput(0xFFFFFFFFu), 0xFFFFFF00u);
    EXPECT_EQ(monitor.setLastInput(5), 0xFFFFFFFFu);
    EXPECT_EQ(monitor.lastInput(), 5u);
}

TEST(IdleMonitorTest, FailsWithoutABackend)
{
    struct Case
    {
        const char* forced;
        const char* why;
    };
    // The empty name leaves the choice to the session, and with both displays empty there is no
    // backend to try. The other rows force one name.
    for (const Case& c : {Case{"", "no desktop session"}, Case{"joystick", "unknown name"},
                          Case{"xsync", "no X server"}, Case{"mutter", "no bus"}}) {
        EnvScope env;
        env.set("ZELTA_IDLE_BACKEND", c.forced);
        env.set("DISPLAY", "");
        env.set("WAYLAND_DISPLAY", "");
        env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus");
        IdleMonitor monitor(fakeTick);
        EXPECT_EQ(monitor.init(), 0) << c.why;
        EXPECT_EQ(monitor.backendName(), "") << c.why;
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
    // Each variable adds its own group: WAYLAND_DISPLAY brings the first three names and DISPLAY
    // appends the two X11 ones, so the first row is the next two joined.
    const OrderCase cases[] = {
        {"wayland-0", ":0", {"wayland", "mutter", "screensaver", "xsync", "xscreensaver"}},
        {"wayland-0", "", {"wayland", "mutter", "screensaver"}},
        {"", ":0", {"xsync", "xscreensaver"}},
        {"", "", {}},
    };
    for (const OrderCase& c : cases) {
        EnvScope env;
        env.set("WAYLAND_DISPLAY", c.wayland);
        env.set("DISPLAY", c.display);
        EXPECT_EQ(platformBackendOrder(), c.order) << c.wayland << " " << c.display;
    }
}

// A server that accepts the connection and never says a word: a stopped compositor, X server or
// bus. Every backend gives up on it within the library's time limit.
class SilentSocket
{
public:
    // An abstract socket when abstract, else a file at path.
    SilentSocket(const std::string& path, bool abstract)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract name starts after a zero byte, which the zeroed address already holds at
        // sun_path[0].
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        if (!abstract) {
            ::unlink(path.c_str());
            m_unlinkPath = path;
        }
        // Every byte counted belongs to an abstract name, so no terminator is included there; a
        // file path counts its closing zero.
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        // Nothing calls accept(): the kernel completes connections from the backlog, so clients
        // connect and then wait for a reply.
        listening =
            ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(m_fd, 16) == 0;
    }
    ~SilentSocket()
    {
        ::close(m_fd);
        if (!m_unlinkPath.empty()) {
            ::unlink(m_unlinkPath.c_str());
        }
    }
    bool listening = false;

private:
    int m_fd;
    // Empty for an abstract socket, which leaves no file to remove.
    std::string m_unlinkPath;
};

TEST(IdleMonitorTest, GivesUpOnServersThatDoNotAnswer)
{
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    // Between 3000 and 22999, to keep clear of real displays and parallel runs: process 45678 gets
    // 8678.
    const int displayNumber = 3000 + int(::getpid() % 20000);
    SilentSocket compositor(runtime + "/silent-wayland", false);
    SilentSocket bus(runtime + "/silent-bus", false);
    SilentSocket x("/tmp/.X11-unix/X" + std::to_string(displayNumber), true);
    ASSERT_TRUE(compositor.listening && bus.listening && x.listening);
    EnvScope env;
    env.set("WAYLAND_DISPLAY", "silent-wayland");
    env.set("DISPLAY", ":" + std::to_string(displayNumber));
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/silent-bus");
    // With the empty name all five backends are candidates in one init(), so the time limit has to
    // cover their waits together, not each alone.
    for (const char* forced : {"", "wayland", "mutter", "screensaver", "xsync", "xscreensaver"}) {
        env.set("ZELTA_IDLE_BACKEND", forced);
        IdleMonitor monitor(fakeTick);
        const auto start = IdleClock::now();
        EXPECT_EQ(monitor.init(), 0) << forced;
        EXPECT_LE(IdleClock::now() - start, IdleMonitor::timeLimit) << forced;
        EXPECT_FALSE(monitor.refused().empty()) << forced;
    }
}

TEST(IdleMonitorTest, RefusalNamesEveryBackendTriedAndWhy)
{
    FakeCompositor compositor;
    ASSERT_TRUE(compositor.start(0));
    EnvScope env;
    env.set("ZELTA_IDLE_BACKEND", "");
    env.set("WAYLAND_DISPLAY", compositor.socketName());
    env.set("DISPLAY", "");
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus");
    IdleMonitor monitor(fakeTick);
    ASSERT_EQ(monitor.init(), 0);
    const auto refused = monitor.refused();
    // An empty DISPLAY leaves three candidates, and refused() lists them in the order they were
    // tried.
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[0].first, "wayland");
    EXPECT_EQ(refused[0].second, "the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
    EXPECT_EQ(refused[1].first, "mutter");
    EXPECT_EQ(refused[2].first, "screensaver");
    for (const auto& [name, why] : refused) {
        EXPECT_NE(why, "") << name;
    }
    // rfind() from position 0 can match only at the start, so this tests a prefix and leaves the
    // later reasons free to vary.
    EXPECT_EQ(monitor.summary().rfind("no idle backend can run; wayland: the compositor offers neither", 0),
              0u)
        << monitor.summary();
}

} // namespace

} // namespace zelta
