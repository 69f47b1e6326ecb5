#include "idle/IdleMonitor.h"
#include "tests/idle/EnvScope.h"
#include "tests/idle/FakeCompositor.h"
#include "tests/idle/FakeIdleService.h"
#include "tests/idle/FakeTick.h"
#include "tests/idle/PrivateBus.h"
#include "tests/idle/Xvfb.h"

#include <gtest/gtest.h>
#include <memory>

namespace zelta {

namespace {

struct ChainCase
{
    const char* name;
    // 0 makes the compositor offer no notifier, though its Wayland socket is still there to
    // connect to.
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
        bus = std::make_unique<PrivateBus>();
        xvfb = std::make_unique<Xvfb>();
        // The results are kept rather than asserted here, so that each case reports a failed start
        // itself.
        busUp = bus->start();
        xvfbUp = xvfb->start();
    }
    static void TearDownTestSuite()
    {
        bus.reset();
        xvfb.reset();
    }

    static inline std::unique_ptr<PrivateBus> bus;
    static inline std::unique_ptr<Xvfb> xvfb;
    static inline bool busUp = false;
    static inline bool xvfbUp = false;
};

TEST_P(BackendChainTest, TakesTheBestSourceOnOffer)
{
    ASSERT_TRUE(busUp) << "dbus-daemon did not start";
    ASSERT_TRUE(xvfbUp) << "Xvfb did not start";
    const ChainCase& c = GetParam();
    FakeCompositor compositor;
    ASSERT_TRUE(compositor.start(c.notifierVersion));
    FakeIdleService service;
    ASSERT_TRUE(service.start(bus->address(), c.mutter, c.screenSaver));
    EnvScope env;
    // An empty value unsets the variable, so a choice inherited from the caller's shell cannot
    // reach the monitor.
    env.set("ZELTA_IDLE_BACKEND", "");
    env.set("WAYLAND_DISPLAY", compositor.socketName());
    env.set("DISPLAY", xvfb->display());
    env.set("DBUS_SESSION_BUS_ADDRESS", bus->address());

    IdleMonitor monitor(fakeTick);
    ASSERT_EQ(monitor.init(), 1);
    EXPECT_EQ(monitor.backendName(), c.chosen);
    monitor.term();
}

const ChainCase chainCases[] = {
    {"Notifier", 2, true, true, "wayland"},
    {"Mutter", 0, true, true, "mutter"},
    {"ScreenSaver", 0, false, true, "screensaver"},
    {"XWayland", 0, false, false, "xsync"},
};

// The row's name becomes the end of the test name, as in TakesTheBestSourceOnOffer/Mutter, so
// names must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(Sessions, BackendChainTest, testing::ValuesIn(chainCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace

} // namespace zelta
