/*
 * Runs the same tests against the "mutter" and "screensaver" backends, on a private bus with a
 * fake service whose last input the test sets. The fake also counts its calls, which tells the
 * test when the backend has polled again. Bus and service outlive the backend under test.
 */
#include "idlehook/BackendFactory.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/FakeIdleService.h"
#include "tests/idlehook/FakeTick.h"
#include "tests/idlehook/PrivateBus.h"
#include "tests/idlehook/WaitFor.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class DBusBackendTest : public testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite()
    {
        bus = std::make_unique<CPrivateBus>();
        if (!bus->Start()) {
            // A null pointer records the failed start, and SetUp asserts on it before using the
            // address.
            bus.reset();
        }
    }
    static void TearDownTestSuite() { bus.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(bus) << "dbus-daemon did not start";
        env.Set("DBUS_SESSION_BUS_ADDRESS", bus->Address());
    }

    static inline std::unique_ptr<CPrivateBus> bus;
    CEnvScope env;
};

TEST_P(DBusBackendTest, IdleTimesBecomeInputTicks)
{
    CFakeIdleService service;
    ASSERT_TRUE(service.Start(bus->Address(), true, true));
    fakeTickNow = 100000;
    // At tick 100000 this is input 3000 ms old, from before the backend starts.
    service.SetLastInput(97000);
    CLastInputTick lastInput(FakeTick);
    lastInput.Store(1);
    auto backend = CreatePlatformBackend(GetParam());
    ASSERT_TRUE(backend && backend->Start(lastInput, IdleClock::now() + std::chrono::seconds(2)));

    // Starting only takes the bearings: input from before the start is not news.
    int calls = service.Calls();
    // An unchanged value proves something only once the backend has asked again, so two more calls
    // are awaited first.
    ASSERT_TRUE(WaitFor([&] { return service.Calls() >= calls + 2; }));
    EXPECT_EQ(lastInput.Get(), 1u);

    service.SetLastInput(99000);
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 99000; })) << lastInput.Get();

    // A value the program writes stays while the user stays away...
    lastInput.Store(42);
    // The last input is still 99000, so the idle time grows from 1000 to 5000 ms. That is no new
    // input, and 42 has to survive it.
    fakeTickNow = 104000;
    calls = service.Calls();
    ASSERT_TRUE(WaitFor([&] { return service.Calls() >= calls + 2; }));
    EXPECT_EQ(lastInput.Get(), 42u);

    // ...and goes with the next input.
    service.SetLastInput(103500);
    EXPECT_TRUE(WaitFor([&] { return lastInput.Get() == 103500; })) << lastInput.Get();
    backend->Stop();
}

TEST_P(DBusBackendTest, DoesNotStartWithoutTheService)
{
    CFakeIdleService service;
    // The service is started with both interfaces switched off, so either backend finds nothing to
    // ask.
    ASSERT_TRUE(service.Start(bus->Address(), false, false));
    CLastInputTick lastInput(FakeTick);
    auto backend = CreatePlatformBackend(GetParam());
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->Start(lastInput, IdleClock::now() + std::chrono::seconds(2)));
    EXPECT_NE(backend->Problem(), "");
}

INSTANTIATE_TEST_SUITE_P(Services, DBusBackendTest, testing::Values("mutter", "screensaver"));

} // namespace
