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

void SetClientEnvironment(CEnvScope& env, const CDesktopServer& server)
{
    env.Set("ZELTA_IDLE_BACKEND", "");
    for (const auto& [name, value] : server.ClientEnvironment()) {
        env.Set(name, value);
    }
}

// True when tick lies in [from - slackMs, to], across a wrap too.
bool Between(std::uint32_t tick, std::uint32_t from, std::uint32_t to, std::uint32_t slackMs)
{
    return tick - (from - slackMs) <= to - (from - slackMs);
}

template <typename Call> std::chrono::milliseconds Duration(Call call)
{
    const auto start = IdleClock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(IdleClock::now() - start);
}

// Input moves a tick the program wrote an hour back to the moment of the input within a second.
// Input is sent again each second for up to withinMs: for a backend still finding its server, and
// for a machine so busy that a server took longer than that to handle the input.
void ExpectInputSeen(CDesktopServer& server, CIdleMonitor& monitor, int withinMs)
{
    const std::uint32_t written = SteadyTick() - anHour;
    monitor.SetLastInput(written);
    const auto deadline = IdleClock::now() + std::chrono::milliseconds(withinMs);
    for (;;) {
        const std::uint32_t before = SteadyTick();
        ASSERT_TRUE(server.Input());
        const std::uint32_t sent = SteadyTick();
        if (WaitFor([&] { return monitor.LastInput() != written; }, 1000)) {
            // A polling backend reads the clock before it asks, so a slow answer puts the input
            // earlier by the time the answer took.
            EXPECT_TRUE(Between(monitor.LastInput(), before, SteadyTick(), 500))
                << before << " " << sent << " " << monitor.LastInput() << " " << SteadyTick();
            return;
        }
        ASSERT_LT(IdleClock::now(), deadline) << "no input seen; " << monitor.Summary();
    }
}

struct DesktopCase
{
    const char* name;
    std::function<std::unique_ptr<CDesktopServer>()> make;
    const char* backend;
};

class RealDesktopTest : public testing::TestWithParam<DesktopCase>
{
};

TEST_P(RealDesktopTest, SeesInputSurvivesRestartsAndNeverHangs)
{
    const DesktopCase& c = GetParam();
    auto server = c.make();
    ASSERT_TRUE(server->Start()) << c.name << " did not start";
    CEnvScope env;
    SetClientEnvironment(env, *server);
    CIdleMonitor monitor;
    int started = 0;
    EXPECT_LE(Duration([&] { started = monitor.Init(); }), CIdleMonitor::timeLimit);
    ASSERT_EQ(started, 1) << monitor.Summary();
    EXPECT_EQ(monitor.BackendName(), c.backend) << monitor.Summary();

    const std::uint32_t written = SteadyTick() - anHour;
    monitor.SetLastInput(written);
    std::this_thread::sleep_for(quietSpell);
    EXPECT_EQ(monitor.LastInput(), written) << "the tick moved without input";

    ExpectInputSeen(*server, monitor, 3000);

    server->Kill();
    ASSERT_TRUE(server->Start()) << c.name << " did not start again";
    ExpectInputSeen(*server, monitor, 10000);

    // A server that stops answering holds neither the end nor a new start.
    server->Pause();
    EXPECT_LE(Duration([&] { monitor.Term(); }), CIdleMonitor::timeLimit);
    EXPECT_LE(Duration([&] { started = monitor.Init(); }), CIdleMonitor::timeLimit);
    EXPECT_LE(Duration([&] { monitor.Term(); }), CIdleMonitor::timeLimit);
    server->Resume();
}

const DesktopCase desktopCases[] = {
    {"KWin", [] { return std::make_unique<CKWinServer>(); }, "wayland"},
    {"Mutter", [] { return std::make_unique<CMutterServer>(); }, "mutter"},
    {"Sway", [] { return std::make_unique<CSwayServer>(); }, "wayland"},
    {"Xvfb", [] { return std::make_unique<CXvfbServer>(); }, "xsync"},
};

INSTANTIATE_TEST_SUITE_P(Servers, RealDesktopTest, testing::ValuesIn(desktopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RealDesktopTest, KWinUsesANotificationThatItHoldsBackForInhibitors)
{
    CKWinServer server;
    ASSERT_TRUE(server.Start());
    CEnvScope env;
    SetClientEnvironment(env, server);
    CIdleMonitor monitor;
    ASSERT_EQ(monitor.Init(), 1) << monitor.Summary();
    EXPECT_EQ(monitor.BackendDetail(),
              "ext-idle-notify-v1 version 1: no input is seen while a window inhibits idling");

    // An inhibitor that comes while the user is busy holds the notification back; its silence is
    // not input.
    std::atomic<bool> inhibiting{false};
    std::thread busy([&] {
        while (!inhibiting) {
            server.Input();
        }
    });
    const bool inhibitor = server.StartInhibitor();
    inhibiting = true;
    busy.join();
    ASSERT_TRUE(inhibitor);
    const auto lastInput = IdleClock::now();
    std::uint32_t written = SteadyTick() - anHour;
    monitor.SetLastInput(written);
    std::this_thread::sleep_for(quietSpell);
    EXPECT_EQ(monitor.LastInput(), written) << "the tick moved without input";

    // When the window goes, KWin lets the held-back idled out: long after the input, it is none.
    std::this_thread::sleep_until(lastInput +
                                  std::chrono::milliseconds(CNotifyTracker::longestBurstMs + 500));
    server.StopInhibitor();
    written = SteadyTick() - anHour;
    monitor.SetLastInput(written);
    std::this_thread::sleep_for(quietSpell);
    EXPECT_EQ(monitor.LastInput(), written) << "the tick moved without input";

    // Input is seen again.
    ExpectInputSeen(server, monitor, 5000);
}

TEST(RealDesktopTest, WestonIsRefusedWithEveryReason)
{
    CWestonServer server;
    ASSERT_TRUE(server.Start());
    CEnvScope env;
    SetClientEnvironment(env, server);
    CIdleMonitor monitor;
    ASSERT_EQ(monitor.Init(), 0);
    const auto refused = monitor.Refused();
    ASSERT_EQ(refused.size(), 3u) << monitor.Summary();
    EXPECT_EQ(refused[0].first, "wayland");
    EXPECT_EQ(refused[0].second, "the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
    EXPECT_EQ(refused[1].first, "mutter");
    EXPECT_EQ(refused[2].first, "screensaver");
}

} // namespace
