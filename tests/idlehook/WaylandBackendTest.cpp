#include "idlehook/WaylandIdleBackend.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/FakeCompositor.h"
#include "tests/idlehook/FakeTick.h"
#include "tests/idlehook/WaitFor.h"

#include <gtest/gtest.h>

namespace {

TEST(WaylandBackendTest, FollowsIdledAndResumed)
{
    CFakeCompositor compositor;
    ASSERT_TRUE(compositor.Start(2));
    CEnvScope env;
    env.Set("WAYLAND_DISPLAY", compositor.SocketName());
    fakeTick = 10000;
    CLastInputTick lastInput(FakeTick);
    lastInput.Store(1);
    CWaylandIdleBackend backend;
    ASSERT_TRUE(backend.Start(lastInput));
    // Input only, so an idle inhibitor (a playing video) does not count as the user.
    EXPECT_EQ(compositor.requestKind, 2);
    EXPECT_EQ(compositor.requestTimeout, 1000u);

    fakeTick = 20000;
    compositor.SendResumed();
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 20000; })) << lastInput.Get();

    fakeTick = 30000;
    compositor.SendIdled();
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 29000; })) << lastInput.Get();

    // While the user keeps busy there are no events; the lower bound moves on by itself.
    fakeTick = 40000;
    compositor.SendResumed();
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 40000; })) << lastInput.Get();
    fakeTick = 50000;
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 48750; })) << lastInput.Get();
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
    ASSERT_TRUE(backend.Start(lastInput));
    EXPECT_EQ(compositor.requestKind, 1);
    EXPECT_EQ(compositor.requestTimeout, 1000u);
}

TEST(WaylandBackendTest, DoesNotStartWithoutTheProtocol)
{
    CFakeCompositor compositor;
    ASSERT_TRUE(compositor.Start(0));
    CEnvScope env;
    env.Set("WAYLAND_DISPLAY", compositor.SocketName());
    CLastInputTick lastInput(FakeTick);
    CWaylandIdleBackend backend;
    EXPECT_FALSE(backend.Start(lastInput));
    env.Set("WAYLAND_DISPLAY", "zelta-no-such-compositor");
    EXPECT_FALSE(backend.Start(lastInput));
}

} // namespace
