/*
 * Runs the Wayland idle backend against a fake compositor and a tick count that the tests set by
 * hand. The compositor starts first, because the backend finds it through WAYLAND_DISPLAY, which
 * is set from its socket name. Events sent from the compositor then have to show up as ticks in
 * the CLastInputTick handed to Start. They arrive asynchronously, so those checks poll with
 * WaitFor.
 */
#include "idlehook/WaylandIdleBackend.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/FakeCompositor.h"
#include "tests/idlehook/FakeTick.h"
#include "tests/idlehook/WaitFor.h"

#include <gtest/gtest.h>

namespace {

IdleClock::time_point InTwoSeconds()
{
    // The deadline is a point in time, so each Start needs a fresh one.
    return IdleClock::now() + std::chrono::seconds(2);
}

TEST(WaylandBackendTest, FollowsIdledAndResumed)
{
    CFakeCompositor compositor;
    ASSERT_TRUE(compositor.Start(2));
    CEnvScope env;
    env.Set("WAYLAND_DISPLAY", compositor.SocketName());
    fakeTickNow = 10000;
    CLastInputTick lastInput(FakeTick);
    // A known first value, so that the 20000 expected below can come only from the resumed event.
    lastInput.Store(1);
    CWaylandIdleBackend backend;
    ASSERT_TRUE(backend.Start(lastInput, InTwoSeconds()));
    // Input only, so an idle inhibitor (a playing video) does not count as the user.
    EXPECT_EQ(compositor.requestKind, 2);
    EXPECT_EQ(compositor.requestTimeout, CNotifyTracker::timeoutMs);
    EXPECT_EQ(backend.Detail(), "ext-idle-notify-v1 version 2, input only");

    // The tick is set before the event is sent, since the backend may handle the event at once.
    fakeTickNow = 20000;
    compositor.SendResumed();
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 20000; })) << lastInput.Get();

    fakeTickNow = 21000;
    compositor.SendIdled();
    // Idled comes timeoutMs after the last input, so the stored tick is 21000 less that timeout,
    // not the tick of the event.
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 21000 - CNotifyTracker::timeoutMs; }))
        << lastInput.Get();

    // A value the program writes stays until new input.
    lastInput.Exchange(35000);
    fakeTickNow = 35200;
    compositor.SendResumed();
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 35200; })) << lastInput.Get();
    backend.Stop();
}

TEST(WaylandBackendTest, UsesVersionOneWhereThatIsAllThereIs)
{
    CFakeCompositor compositor;
    ASSERT_TRUE(compositor.Start(1));
    CEnvScope env;
    env.Set("WAYLAND_DISPLAY", compositor.SocketName());
    CLastInputTick lastInput(FakeTick);
    CWaylandIdleBackend backend;
    ASSERT_TRUE(backend.Start(lastInput, InTwoSeconds()));
    EXPECT_EQ(compositor.requestKind, 1);
    EXPECT_NE(backend.Detail().find("version 1"), std::string::npos);
}

TEST(WaylandBackendTest, DoesNotStartWithoutTheProtocol)
{
    CFakeCompositor compositor;
    ASSERT_TRUE(compositor.Start(0));
    CEnvScope env;
    env.Set("WAYLAND_DISPLAY", compositor.SocketName());
    CLastInputTick lastInput(FakeTick);
    CWaylandIdleBackend backend;
    EXPECT_FALSE(backend.Start(lastInput, InTwoSeconds()));
    EXPECT_EQ(backend.Problem(), "the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
    // The same backend object is started again after a failure, and Problem must then give the new
    // reason.
    env.Set("WAYLAND_DISPLAY", "zelta-no-such-compositor");
    EXPECT_FALSE(backend.Start(lastInput, InTwoSeconds()));
    EXPECT_NE(backend.Problem().find("no compositor at"), std::string::npos) << backend.Problem();
}

} // namespace
