/*
 * Checks which idle source CIdleMonitor picks as the better ones are withdrawn one by one. The bus
 * and the X server are shared by the suite, while each case gets its own compositor and idle
 * service. The environment points at all of them at once, so what the fakes offer decides the
 * choice.
 */
#include "idlehook/IdleMonitor.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/FakeCompositor.h"
#include "tests/idlehook/FakeIdleService.h"
#include "tests/idlehook/FakeTick.h"
#include "tests/idlehook/PrivateBus.h"
#include "tests/idlehook/Xvfb.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct ChainCase
{
    const char* name;
    // 0 makes the compositor announce no idle notifier at all, although clients can still connect.
    std::uint32_t notifierVersion;
    bool mutter;
    bool screenSaver;
    const char* chosen;
};

// A Wayland session with XWayland: each source is taken only when the better ones are missing.
class BackendChainTest : public testing::TestWithParam<ChainCase>
{
protected:
    static void SetUpTestSuite()
    {
        bus = std::make_unique<CPrivateBus>();
        xvfb = std::make_unique<CXvfb>();
        // The results are kept so that each case can assert them and name the server that did not
        // start.
        busUp = bus->Start();
        xvfbUp = xvfb->Start();
    }
    static void TearDownTestSuite()
    {
        bus.reset();
        xvfb.reset();
    }

    static inline std::unique_ptr<CPrivateBus> bus;
    static inline std::unique_ptr<CXvfb> xvfb;
    static inline bool busUp = false;
    static inline bool xvfbUp = false;
};

TEST_P(BackendChainTest, TakesTheBestSourceOnOffer)
{
    ASSERT_TRUE(busUp) << "dbus-daemon did not start";
    ASSERT_TRUE(xvfbUp) << "Xvfb did not start";
    const ChainCase& c = GetParam();
    CFakeCompositor compositor;
    ASSERT_TRUE(compositor.Start(c.notifierVersion));
    CFakeIdleService service;
    ASSERT_TRUE(service.Start(bus->Address(), c.mutter, c.screenSaver));
    CEnvScope env;
    // An empty value unsets the variable, so a backend named in the user's environment cannot
    // bypass the choice.
    env.Set("ZELTA_IDLE_BACKEND", "");
    env.Set("WAYLAND_DISPLAY", compositor.SocketName());
    env.Set("DISPLAY", xvfb->Display());
    env.Set("DBUS_SESSION_BUS_ADDRESS", bus->Address());

    CIdleMonitor monitor(FakeTick);
    ASSERT_EQ(monitor.Init(), 1);
    EXPECT_EQ(monitor.BackendName(), c.chosen);
    monitor.Term();
}

// Each row takes away the source the row before it chose, until just the X server is left in the
// last.
const ChainCase chainCases[] = {
    {"Notifier", 2, true, true, "wayland"},
    {"Mutter", 0, true, true, "mutter"},
    {"ScreenSaver", 0, false, true, "screensaver"},
    {"XWayland", 0, false, false, "xsync"},
};

INSTANTIATE_TEST_SUITE_P(Sessions, BackendChainTest, testing::ValuesIn(chainCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
