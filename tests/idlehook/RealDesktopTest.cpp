// The idle library against the display servers Debian ships, started headless and driven with
// real input through each server's own input path.
#include "idlehook/IdleMonitor.h"
#include "idlehook/NotifyTracker.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/KWinServer.h"
#include "tests/idlehook/MutterServer.h"
#include "tests/idlehook/SwayServer.h"
#include "tests/idlehook/WaitFor.h"
#include "tests/idlehook/WestonServer.h"
#include "tests/idlehook/XvfbServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

constexpr std::uint32_t anHour = 3'600'000;
// How long the tests watch a tick that must not move: a few of the backends' polls.
constexpr std::chrono::milliseconds quietSpell{1500};

void setClientEnvironment(EnvScope& env, const DesktopServer& server)
{
    env.set("ZELTA_IDLE_BACKEND", "");
    for (const auto& [name, value] : server.clientEnvironment()) {
        env.set(name, value);
    }
}

// True when tick lies in [from - slackMs, to], across a wrap too.
bool between(std::uint32_t tick, std::uint32_t from, std::uint32_t to, std::uint32_t slackMs)
{
    return tick - (from - slackMs) <= to - (from - slackMs);
}

template <typename Call> std::chrono::milliseconds duration(Call call)
{
    const auto start = IdleClock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(IdleClock::now() - start);
}

// Input moves a tick the program wrote an hour back to the moment of the input within a second.
// Input is sent again each second for up to withinMs: for a backend still finding its server, and
// for a machine so busy that a server took longer than that to handle the input.
void expectInputSeen(DesktopServer& server, IdleMonitor& monitor, int withinMs)
{
    const std::uint32_t written = steadyTick() - anHour;
    monitor.setLastInput(written);
    const auto deadline = IdleClock::now() + std::chrono::milliseconds(withinMs);
    for (;;) {
        const std::uint32_t before = steadyTick();
        ASSERT_TRUE(server.input());
        const std::uint32_t sent = steadyTick();
        if (waitFor([&] { return monitor.lastInput() != written; }, 1000)) {
            // A polling backend reads the clock before it asks, so a slow answer puts the input
            // earlier by the time the answer took.
            EXPECT_TRUE(between(monitor.lastInput(), before, steadyTick(), 500))
                << before << " " << sent << " " << monitor.lastInput() << " " << steadyTick();
            return;
        }
        ASSERT_LT(IdleClock::now(), deadline) << "no input seen; " << monitor.summary();
    }
}

struct DesktopCase
{
    const char* name;
    std::function<std::unique_ptr<DesktopServer>()> make;
    const char* backend;
};

class RealDesktopTest : public testing::TestWithParam<DesktopCase>
{
};

TEST_P(RealDesktopTest, SeesInputSurvivesRestartsAndNeverHangs)
{
    const DesktopCase& c = GetParam();
    auto server = c.make();
    ASSERT_TRUE(server->start()) << c.name << " did not start";
    EnvScope env;
    setClientEnvironment(env, *server);
    IdleMonitor monitor;
    int started = 0;
    EXPECT_LE(duration([&] { started = monitor.init(); }), IdleMonitor::timeLimit);
    ASSERT_EQ(started, 1) << monitor.summary();
    EXPECT_EQ(monitor.backendName(), c.backend) << monitor.summary();

    const std::uint32_t written = steadyTick() - anHour;
    monitor.setLastInput(written);
    std::this_thread::sleep_for(quietSpell);
    EXPECT_EQ(monitor.lastInput(), written) << "the tick moved without input";

    expectInputSeen(*server, monitor, 3000);

    server->kill();
    ASSERT_TRUE(server->start()) << c.name << " did not start again";
    expectInputSeen(*server, monitor, 10000);

    // A server that stops answering holds neither the end nor a new start.
    server->pause();
    EXPECT_LE(duration([&] { monitor.term(); }), IdleMonitor::timeLimit);
    EXPECT_LE(duration([&] { started = monitor.init(); }), IdleMonitor::timeLimit);
    EXPECT_LE(duration([&] { monitor.term(); }), IdleMonitor::timeLimit);
    server->resume();
}

const DesktopCase desktopCases[] = {
    {"KWin", [] { return std::make_unique<KWinServer>(); }, "wayland"},
    {"Mutter", [] { return std::make_unique<MutterServer>(); }, "mutter"},
    {"Sway", [] { return std::make_unique<SwayServer>(); }, "wayland"},
    {"Xvfb", [] { return std::make_unique<XvfbServer>(); }, "xsync"},
};

INSTANTIATE_TEST_SUITE_P(Servers, RealDesktopTest, testing::ValuesIn(desktopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RealDesktopTest, KWinUsesANotificationThatItHoldsBackForInhibitors)
{
    KWinServer server;
    ASSERT_TRUE(server.start());
    EnvScope env;
    setClientEnvironment(env, server);
    IdleMonitor monitor;
    ASSERT_EQ(monitor.init(), 1) << monitor.summary();
    EXPECT_EQ(monitor.backendDetail(),
              "ext-idle-notify-v1 version 1: no input is seen while a window inhibits idling");

    // An inhibitor that comes while the user is busy holds the notification back; its silence is
    // not input.
    std::atomic<bool> inhibiting{false};
    std::thread busy([&] {
        while (!inhibiting) {
            server.input();
        }
    });
    const bool inhibitor = server.startInhibitor();
    inhibiting = true;
    busy.join();
    ASSERT_TRUE(inhibitor);
    const auto lastInput = IdleClock::now();
    std::uint32_t written = steadyTick() - anHour;
    monitor.setLastInput(written);
    std::this_thread::sleep_for(quietSpell);
    EXPECT_EQ(monitor.lastInput(), written) << "the tick moved without input";

    // When the window goes, KWin lets the held-back idled out: long after the input, it is none.
    std::this_thread::sleep_until(lastInput + std::chrono::milliseconds(NotifyTracker::longestBurstMs + 500));
    server.stopInhibitor();
    written = steadyTick() - anHour;
    monitor.setLastInput(written);
    std::this_thread::sleep_for(quietSpell);
    EXPECT_EQ(monitor.lastInput(), written) << "the tick moved without input";

    // Input is seen again.
    expectInputSeen(server, monitor, 5000);
}

TEST(RealDesktopTest, WestonIsRefusedWithEveryReason)
{
    WestonServer server;
    ASSERT_TRUE(server.start());
    EnvScope env;
    setClientEnvironment(env, server);
    IdleMonitor monitor;
    ASSERT_EQ(monitor.init(), 0);
    const auto refused = monitor.refused();
    ASSERT_EQ(refused.size(), 3u) << monitor.summary();
    EXPECT_EQ(refused[0].first, "wayland");
    EXPECT_EQ(refused[0].second, "the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
    EXPECT_EQ(refused[1].first, "mutter");
    EXPECT_EQ(refused[2].first, "screensaver");
}

} // namespace
