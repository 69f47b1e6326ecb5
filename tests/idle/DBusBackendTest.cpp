/*
 * Runs the two D-Bus idle backends through the same tests against a fake service on a private bus.
 * The fake tick and the service's last input together set the idle time a backend is told, and
 * LastInputTick shows what the backend made of it. Time moves only when the test writes
 * fakeTickNow, so the expected ticks are exact.
 */
#include "idle/BackendFactory.h"
#include "tests/idle/EnvScope.h"
#include "tests/idle/FakeIdleService.h"
#include "tests/idle/FakeTick.h"
#include "tests/idle/PrivateBus.h"
#include "tests/idle/WaitFor.h"

#include <gtest/gtest.h>
#include <memory>

namespace zelta {

namespace {

class DBusBackendTest : public testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite()
    {
        bus = std::make_unique<PrivateBus>();
        if (!bus->start()) {
            // A null bus is how SetUp learns that the daemon did not start.
            bus.reset();
        }
    }
    static void TearDownTestSuite() { bus.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(bus) << "dbus-daemon did not start";
        m_env.set("DBUS_SESSION_BUS_ADDRESS", bus->address());
    }

    static inline std::unique_ptr<PrivateBus> bus;
    EnvScope m_env;
};

TEST_P(DBusBackendTest, IdleTimesBecomeInputTicks)
{
    FakeIdleService service;
    ASSERT_TRUE(service.start(bus->address(), true, true));
    fakeTickNow = 100000;
    service.setLastInput(97000);
    LastInputTick lastInput(fakeTick);
    // A marker that matches no input tick used here, so any write by the backend shows.
    lastInput.store(1);
    auto backend = createPlatformBackend(GetParam());
    ASSERT_TRUE(backend && backend->start(lastInput, IdleClock::now() + std::chrono::seconds(2)));

    // Starting only takes the bearings: input from before the start is not news.
    int calls = service.calls();
    // The service counts a query before it replies, so one more call would not prove that an
    // answer has arrived; two are awaited.
    ASSERT_TRUE(waitFor([&] { return service.calls() >= calls + 2; }));
    EXPECT_EQ(lastInput.get(), 1u);

    service.setLastInput(99000);
    // The service reports 100000 - 99000 = 1000 idle, and the backend turns that back into tick
    // 100000 - 1000 = 99000.
    EXPECT_TRUE(waitFor([&] { return lastInput.get() == 99000; })) << lastInput.get();

    // A value the program writes stays while the user stays away...
    lastInput.store(42);
    // Idle time grows to 5000, but 104000 - 5000 is still 99000: the same input as before, so the
    // 42 must stay.
    fakeTickNow = 104000;
    calls = service.calls();
    ASSERT_TRUE(waitFor([&] { return service.calls() >= calls + 2; }));
    EXPECT_EQ(lastInput.get(), 42u);

    // ...and goes with the next input.
    service.setLastInput(103500);
    EXPECT_TRUE(waitFor([&] { return lastInput.get() == 103500; })) << lastInput.get();
    backend->stop();
}

TEST_P(DBusBackendTest, DoesNotStartWithoutTheService)
{
    FakeIdleService service;
    // The service connects but claims neither bus name, so the bus works and just the wanted
    // service is absent.
    ASSERT_TRUE(service.start(bus->address(), false, false));
    LastInputTick lastInput(fakeTick);
    auto backend = createPlatformBackend(GetParam());
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->start(lastInput, IdleClock::now() + std::chrono::seconds(2)));
    EXPECT_NE(backend->problem(), "");
}

INSTANTIATE_TEST_SUITE_P(Services, DBusBackendTest, testing::Values("mutter", "screensaver"));

} // namespace

} // namespace zelta
