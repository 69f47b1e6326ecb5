#include "idlehook/IdleMonitor.h"
#include "idlehook/BackendFactory.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/FakeTick.h"

#include <gtest/gtest.h>

namespace {

TEST(IdleMonitorTest, ManualTickWrapsLikeTheTickCount)
{
    CEnvScope env;
    env.Set("ZELTA_IDLE_BACKEND", "manual");
    fakeTick = 0xFFFFFF00u;
    CIdleMonitor monitor(FakeTick);
    ASSERT_EQ(monitor.Init(), 1);
    EXPECT_EQ(monitor.BackendName(), "manual");
    EXPECT_EQ(monitor.LastInput(), 0xFFFFFF00u);
    fakeTick = 0x100;
    // The idle time is still a plain unsigned difference across the wrap.
    EXPECT_EQ(fakeTick - monitor.LastInput(), 0x200u);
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

} // namespace
