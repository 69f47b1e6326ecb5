// The idle library against the display servers Debian ships, started headless and driven with
// real input through each server's own input path.
#include "idle/IdleMonitor.h"
#include "tests/idle/EnvScope.h"
#include "tests/idle/KWinServer.h"
#include "tests/idle/MutterServer.h"
#include "tests/idle/SwayServer.h"
#include "tests/idle/WaitFor.h"
#include "tests/idle/WestonServer.h"
#include "tests/idle/XvfbServer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace zelta {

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
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Lengths in seconds from the environment variable name ("3,8,20,120"), else fallback: CI runs
// the short ones, a longer run is asked for by hand.
std::vector<int> secondsFrom(const char* name, std::vector<int> fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return fallback;
    }
    std::vector<int> seconds;
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        seconds.push_back(std::stoi(item));
    }
    return seconds;
}

std::int32_t signedMs(std::uint32_t from, std::uint32_t to)
{
    return std::int32_t(to - from);
}

struct NotifyCase
{
    const char* name;
    std::function<std::unique_ptr<DesktopServer>()> make;
    const char* detail;
};

// The compositors whose notifications fall silent during a burst and while a window inhibits
// idling.
class NotifyDesktopTest : public testing::TestWithParam<NotifyCase>
{
protected:
    void SetUp() override
    {
        const NotifyCase& c = GetParam();
        m_server = c.make();
        ASSERT_TRUE(m_server->start()) << c.name << " did not start";
        setClientEnvironment(m_env, *m_server);
        ASSERT_EQ(m_monitor.init(), 1) << m_monitor.summary();
        EXPECT_EQ(m_monitor.backendDetail(), c.detail);
    }

    std::unique_ptr<DesktopServer> m_server;
    EnvScope m_env;
    IdleMonitor m_monitor;
};

// Input every 0.2 s, never a pause of the notification's time-out: the tick follows it during the
// burst and ends at its last input.
TEST_P(NotifyDesktopTest, LongBurstsOfInputEndAtTheirLastInput)
{
    constexpr int intervalMs = 200;
    for (const int seconds : secondsFrom("ZELTA_IDLE_BURSTS", {8})) {
        m_monitor.setLastInput(steadyTick() - anHour);
        std::atomic<bool> typing{true};
        bool sent = false;
        std::thread burst([&] {
            sent = m_server->inputFor(seconds, intervalMs);
            typing = false;
        });
        // The first input need not end a pause, so the first word of the burst may come with a probe.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::int32_t longestLag = 0;
        while (typing) {
            longestLag = std::max(longestLag, signedMs(m_monitor.lastInput(), steadyTick()));
            std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
        }
        burst.join();
        const std::uint32_t lastSent = steadyTick();
        ASSERT_TRUE(sent);
        std::this_thread::sleep_for(quietSpell);
        const std::int32_t lag = signedMs(m_monitor.lastInput(), lastSent);
        std::cout << GetParam().name << ": burst of " << seconds << " s, tick " << lag
                  << " ms before the last input, at most " << longestLag << " ms behind during it\n";
        EXPECT_LE(std::abs(lag), 500);
        // A probe comes a while after each resumed and resumes with the next input.
        EXPECT_LE(longestLag, 1500);
    }
}

// An inhibitor that comes right after an input and goes a few seconds later is no input.
TEST_P(NotifyDesktopTest, InhibitorsComingAndGoingAreNoInput)
{
    for (const int seconds : secondsFrom("ZELTA_IDLE_INHIBITORS", {1, 2})) {
        std::atomic<bool> inhibiting{false};
        std::thread busy([&] {
            while (!inhibiting) {
                m_server->input();
            }
        });
        const bool inhibitor = m_server->startInhibitor();
        inhibiting = true;
        busy.join();
        ASSERT_TRUE(inhibitor);
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const std::uint32_t before = m_monitor.lastInput();
        m_server->stopInhibitor();
        std::this_thread::sleep_for(quietSpell);
        const std::int32_t moved = signedMs(before, m_monitor.lastInput());
        std::cout << GetParam().name << ": inhibitor of " << seconds << " s moved the tick " << moved
                  << " ms\n";
        EXPECT_EQ(moved, 0) << "the tick moved without input";
    }
    expectInputSeen(*m_server, m_monitor, 5000);
}

const NotifyCase notifyCases[] = {
    {"KWin", [] { return std::make_unique<KWinServer>(); },
     "ext-idle-notify-v1 version 1: no input is seen while a window inhibits idling"},
    {"Sway", [] { return std::make_unique<SwayServer>(); },
     "org_kde_kwin_idle: no input is seen while a window inhibits idling"},
};

INSTANTIATE_TEST_SUITE_P(Servers, NotifyDesktopTest, testing::ValuesIn(notifyCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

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

} // namespace zelta
