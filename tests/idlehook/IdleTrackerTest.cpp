/*
 * Checks two ways to derive the tick of the last input: CIdleTracker compares polled idle times,
 * CNotifyTracker follows idled and resumed events. Both get the time as an argument, so the cases
 * run without a clock and can place the 32-bit wrap where they want it.
 */
#include "idlehook/IdleTracker.h"
#include "idlehook/NotifyTracker.h"

#include <gtest/gtest.h>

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
    CIdleTracker tracker;
    tracker.Reset(c.startNow, c.startIdle);
    // A marker value: when Observe finds no input it must leave the caller's tick untouched.
    std::uint32_t tick = 0xDEADBEEF;
    EXPECT_EQ(tracker.Observe(c.now, c.idle, tick), c.input);
    EXPECT_EQ(tick, c.input ? c.tick : 0xDEADBEEF);
}

// Without input the idle time grows as fast as the clock: 200 at tick 1000 becomes 700 at 1500. An
// answer of 660 is only 40 short and passes as rounding, while 100 means input at 1500 - 100 =
// 1400. Across the wrap, 0x100 - 50 gives 0xCE.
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

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Polls, IdleTrackerTest, testing::ValuesIn(pollCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdleTrackerTest, OneInputIsReportedOnce)
{
    CIdleTracker tracker;
    tracker.Reset(1000, 200);
    std::uint32_t tick = 0;
    ASSERT_TRUE(tracker.Observe(1500, 100, tick));
    // 2000 - 600 and 2500 - 1100 both point at 1400 again, the input already reported.
    EXPECT_FALSE(tracker.Observe(2000, 600, tick));
    EXPECT_FALSE(tracker.Observe(2500, 1100, tick));
    ASSERT_TRUE(tracker.Observe(3000, 0, tick));
    EXPECT_EQ(tick, 3000u);
}

TEST(NotifyTrackerTest, DerivesTheLastInputFromIdledAndResumed)
{
    CNotifyTracker tracker;
    std::uint32_t tick = 0;
    tracker.Start(1000);
    // Active since the start: after timeout + grace without idled there was input after 1250.
    EXPECT_FALSE(tracker.OnWake(1500, tick));
    EXPECT_FALSE(tracker.OnWake(2000, tick));
    ASSERT_TRUE(tracker.OnWake(2500, tick));
    EXPECT_EQ(tick, 1250u);
    // Idled comes one timeout after the last input.
    ASSERT_TRUE(tracker.OnIdled(3000, tick));
    EXPECT_EQ(tick, 2000u);
    EXPECT_FALSE(tracker.Active());
    // While idle, silence is expected and says nothing about input, however long it lasts.
    EXPECT_FALSE(tracker.OnWake(9000, tick));
    EXPECT_EQ(tracker.OnResumed(9000), 9000u);
    EXPECT_TRUE(tracker.Active());
    EXPECT_FALSE(tracker.OnWake(9500, tick));
    ASSERT_TRUE(tracker.OnIdled(10200, tick));
    // 10200 less the timeout of 1000 is 9200, later than the resume at 9000, so there was more
    // input in between.
    EXPECT_EQ(tick, 9200u);
}

TEST(NotifyTrackerTest, IdledRightAfterTheStartIsNoInput)
{
    CNotifyTracker tracker;
    std::uint32_t tick = 0;
    tracker.Start(1000);
    // 2000 - 1000 is the start tick itself, so nothing newer is known.
    EXPECT_FALSE(tracker.OnIdled(2000, tick));
}

TEST(NotifyTrackerTest, WorksAcrossTheWrap)
{
    CNotifyTracker tracker;
    std::uint32_t tick = 0;
    tracker.Start(0xFFFFFE00u);
    EXPECT_EQ(tracker.OnResumed(0xFFFFFF00u), 0xFFFFFF00u);
    // The result, 280, is 536 ticks after the resume although it is the smaller number, so a plain
    // comparison would take it for older.
    ASSERT_TRUE(tracker.OnIdled(0x500, tick));
    EXPECT_EQ(tick, 0x500u - 1000u);
}

} // namespace
