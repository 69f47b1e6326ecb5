#include "idle/IdleTracker.h"
#include "idle/LastInputTick.h"
#include "idle/NotifyTracker.h"
#include "tests/idle/FakeTick.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zelta {

namespace {

struct PollCase
{
    const char* name;
    std::uint32_t startNow;
    std::uint64_t startIdle;
    std::uint32_t now;
    std::uint64_t idle;
    bool input;
    std::uint32_t tick;
};

class IdleTrackerTest : public testing::TestWithParam<PollCase>
{
};

TEST_P(IdleTrackerTest, TurnsIdleTimesIntoInputTicks)
{
    const PollCase& c = GetParam();
    IdleTracker tracker;
    tracker.reset(c.startNow, c.startIdle);
    std::uint32_t tick = 0xDEADBEEF;
    EXPECT_EQ(tracker.observe(c.now, c.now, c.idle, tick), c.input);
    EXPECT_EQ(tick, c.input ? c.tick : 0xDEADBEEF);
}

const PollCase pollCases[] = {
    {"NoInput", 1000, 200, 1500, 700, false, 0},
    {"LateAnswerLooksIdler", 1000, 200, 1500, 760, false, 0},
    {"RoundingIsNoInput", 1000, 200, 1500, 660, false, 0},
    {"Input", 1000, 200, 1500, 100, true, 1400},
    {"TickWrapsBetweenPolls", 0xFFFFFF00u, 100, 0x100, 50, true, 0xCE},
    {"InputTickBeforeTheWrap", 10, 5000, 510, 4000, true, 0xFFFFF25Eu},
    {"IdleLongerThanTheTickRange", 1000, 5'000'000'000ull, 1500, 5'000'000'500ull, false, 0},
    {"InputAfterIdleLongerThanTheTickRange", 1000, 5'000'000'000ull, 1500, 10, true, 1490},
};

INSTANTIATE_TEST_SUITE_P(Polls, IdleTrackerTest, testing::ValuesIn(pollCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The server measures somewhere between the question and the answer: a slow answer followed by a
// quick one is no input.
TEST(IdleTrackerTest, AnswersThatTakeLongerOrShorterAreNoInput)
{
    IdleTracker tracker;
    // Asked at 1000, answered at 1200 after measuring at 1200: idle since 0.
    tracker.reset(1200, 1200);
    std::uint32_t tick = 0;
    EXPECT_FALSE(tracker.observe(1500, 1505, 1505, tick));
    // Asked at 2000 and measured at once, answered late.
    EXPECT_FALSE(tracker.observe(2000, 2300, 2000, tick));
    EXPECT_FALSE(tracker.observe(2500, 2505, 2505, tick));
    ASSERT_TRUE(tracker.observe(3000, 3005, 100, tick));
    EXPECT_EQ(tick, 2900u);
}

TEST(IdleTrackerTest, OneInputIsReportedOnce)
{
    IdleTracker tracker;
    tracker.reset(1000, 200);
    std::uint32_t tick = 0;
    ASSERT_TRUE(tracker.observe(1500, 1500, 100, tick));
    EXPECT_FALSE(tracker.observe(2000, 2000, 600, tick));
    EXPECT_FALSE(tracker.observe(2500, 2500, 1100, tick));
    ASSERT_TRUE(tracker.observe(3000, 3000, 0, tick));
    EXPECT_EQ(tick, 3000u);
}

struct NotifyCase
{
    const char* name;
    std::uint32_t start;
    // 'r' resumed of the notification or the probe, 'i' idled, at the tick beside it.
    std::vector<std::pair<char, std::uint32_t>> events;
    // The tick each event reports, 0 for none.
    std::vector<std::uint32_t> ticks;
    bool inhibitorsHoldIdled = true;
};

class NotifyTrackerTest : public testing::TestWithParam<NotifyCase>
{
};

TEST_P(NotifyTrackerTest, ReportsOnlyRealInput)
{
    const NotifyCase& c = GetParam();
    NotifyTracker tracker;
    tracker.start(c.start, c.inhibitorsHoldIdled);
    ASSERT_EQ(c.events.size(), c.ticks.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
        const auto [kind, now] = c.events[i];
        std::uint32_t tick = 0;
        if (kind == 'r') {
            tick = tracker.onResumed(now);
        } else if (!tracker.onIdled(now, tick)) {
            tick = 0;
        }
        EXPECT_EQ(tick, c.ticks[i]) << i;
    }
}

constexpr std::uint32_t timeout = NotifyTracker::timeoutMs;
constexpr std::uint32_t unseen = NotifyTracker::longestUnseenMs;

const NotifyCase notifyCases[] = {
    {"ResumedIsInputIdledPutsItOneTimeoutBack",
     1000,
     {{'r', 5000}, {'i', 5400}, {'r', 9000}, {'i', 9000 + timeout + unseen}},
     {5000, 5400 - timeout, 9000, 9000 + unseen}},
    // The notification's own first idled, however late it comes, and an inhibitor that was there
    // from the start going.
    {"IdledBeforeAnyResumedIsNoInput", 1000, {{'i', 1000 + timeout + 600}, {'i', 60000}}, {0, 0}},
    // Probes saw the input go on: the idled after the burst ends it at its last input.
    {"LongBurstEndsAtItsLastInput",
     1000,
     {{'r', 2000}, {'r', 2450}, {'r', 2900}, {'r', 20000}, {'i', 20200 + timeout}},
     {2000, 2450, 2900, 20000, 20200}},
    // An inhibitor came right after the input and held the idled back until it went.
    {"InhibitorOfASecond", 1000, {{'r', 2000}, {'i', 3000 + timeout}}, {2000, 0}},
    {"InhibitorOfFourSeconds", 1000, {{'r', 2000}, {'i', 6000 + timeout}}, {2000, 0}},
    {"JustLongerThanAProbeCanMiss", 1000, {{'r', 2000}, {'i', 2000 + unseen + 1 + timeout}}, {2000, 0}},
    // A notification of input alone is never held back: its idled is input however late.
    {"InputOnlyNotificationEndsAnUnprobedBurst",
     1000,
     {{'r', 2000}, {'i', 12000 + timeout}},
     {2000, 12000},
     false},
    {"AcrossTheWrap", 0xFFFFFF00u, {{'r', 0xFFFFFF80u}, {'i', 0x100 + timeout}}, {0xFFFFFF80u, 0x100}},
};

INSTANTIATE_TEST_SUITE_P(Events, NotifyTrackerTest, testing::ValuesIn(notifyCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A probe is wanted only while the seat has not gone idle, and anew a while after each resumed.
TEST(NotifyTrackerTest, WantsAProbeWhileTheSeatStaysBusy)
{
    NotifyTracker tracker;
    tracker.start(0xFFFFFF00u);
    EXPECT_EQ(tracker.probeDelay(0xFFFFFF00u), int(NotifyTracker::probeAfterMs));
    EXPECT_EQ(tracker.probeDelay(0xFFFFFF00u + NotifyTracker::probeAfterMs + 5), 0);
    tracker.onResumed(0x100);
    EXPECT_EQ(tracker.probeDelay(0x100 + 50), int(NotifyTracker::probeAfterMs) - 50);
    std::uint32_t tick = 0;
    tracker.onIdled(0x100 + 2 * timeout, tick);
    EXPECT_EQ(tracker.probeDelay(0x100 + 10 * timeout), -1);
}

TEST(LastInputTickTest, BackendsOnlyMoveItForward)
{
    LastInputTick tick(fakeTick);
    tick.store(5000);
    tick.advance(4000);
    EXPECT_EQ(tick.get(), 5000u);
    tick.advance(6000);
    EXPECT_EQ(tick.get(), 6000u);
    tick.store(0xFFFFFF00u);
    tick.advance(0x10);
    EXPECT_EQ(tick.get(), 0x10u);
}

} // namespace

} // namespace zelta
