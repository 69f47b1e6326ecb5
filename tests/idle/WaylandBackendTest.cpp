/*
 * Drives WaylandIdleBackend against a fake compositor and a settable tick, so that the expected
 * last-input values are exact. Each test points WAYLAND_DISPLAY at a socket and starts the backend
 * with a deadline of two seconds. Events reach the backend asynchronously, so the tick is set
 * before an event is sent and the result is then polled.
 */
#include "idle/WaylandIdleBackend.h"
#include "tests/idle/EnvScope.h"
#include "tests/idle/FakeCompositor.h"
#include "tests/idle/FakeTick.h"
#include "tests/idle/WaitFor.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

IdleClock::time_point inTwoSeconds()
{
    return IdleClock::now() + std::chrono::seconds(2);
}

TEST(WaylandBackendTest, FollowsIdledAndResumed)
{
    FakeCompositor compositor;
    ASSERT_TRUE(compositor.start(2));
    EnvScope env;
    env.set("WAYLAND_DISPLAY", compositor.socketName());
    fakeTickNow = 10000;
    LastInputTick lastInput(fakeTick);
    // A start value that no event here can produce, so 20000 below must come from the resumed
    // event.
    lastInput.store(1);
    WaylandIdleBackend backend;
    ASSERT_TRUE(backend.start(lastInput, inTwoSeconds()));
    // Input only, so an idle inhibitor (a playing video) does not count as the user.
    EXPECT_EQ(compositor.requestKind, 2);
    EXPECT_EQ(compositor.requestTimeout, NotifyTracker::timeoutMs);
    EXPECT_EQ(backend.detail(), "ext-idle-notify-v1 version 2, input only");

    fakeTickNow = 20000;
    compositor.sendResumed();
    EXPECT_TRUE(waitFor([&] { return lastInput.get() == 20000; })) << lastInput.get();

    fakeTickNow = 20400;
    compositor.sendIdled();
    // The idled event comes only after the whole timeout has passed without input, so the last
    // input lies that far before the current tick.
    EXPECT_TRUE(waitFor([&] { return lastInput.get() == 20400 - NotifyTracker::timeoutMs; }))
        << lastInput.get();

    // A value the program writes stays until new input.
    lastInput.exchange(35000);
    // 200 ms after the written value, so the two can be told apart once the resumed event replaces
    // it.
    fakeTickNow = 35200;
    compositor.sendResumed();
    EXPECT_TRUE(waitFor([&] { return lastInput.get() == 35200; })) << lastInput.get();
    backend.stop();
}

TEST(WaylandBackendTest, UsesVersionOneWhereThatIsAllThereIs)
{
    FakeCompositor compositor;
    ASSERT_TRUE(compositor.start(1));
    EnvScope env;
    env.set("WAYLAND_DISPLAY", compositor.socketName());
    LastInputTick lastInput(fakeTick);
    WaylandIdleBackend backend;
    ASSERT_TRUE(backend.start(lastInput, inTwoSeconds()));
    EXPECT_EQ(compositor.requestKind, 1);
    EXPECT_NE(backend.detail().find("version 1"), std::string::npos);
}

TEST(WaylandBackendTest, DoesNotStartWithoutTheProtocol)
{
    FakeCompositor compositor;
    // With 0 the compositor runs and accepts the connection but has no notifier to offer.
    ASSERT_TRUE(compositor.start(0));
    EnvScope env;
    env.set("WAYLAND_DISPLAY", compositor.socketName());
    LastInputTick lastInput(fakeTick);
    WaylandIdleBackend backend;
    EXPECT_FALSE(backend.start(lastInput, inTwoSeconds()));
    EXPECT_EQ(backend.problem(), "the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
    // The same backend is started again after its failure. This time it fails at the connection,
    // and the problem text must follow.
    env.set("WAYLAND_DISPLAY", "zelta-no-such-compositor");
    EXPECT_FALSE(backend.start(lastInput, inTwoSeconds()));
    EXPECT_NE(backend.problem().find("no compositor at"), std::string::npos) << backend.problem();
}

} // namespace

} // namespace zelta
