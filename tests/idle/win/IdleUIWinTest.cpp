// ZeltaIdleUI.dll under Windows (or Wine): the session's own last input is the source, the program
// can overwrite it until new input comes, and the four functions keep their rules.
#include "idle/ZeltaIdleUI.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace zelta {

namespace {

// True when tick lies in [from, to], across a wrap too.
bool between(std::uint32_t tick, std::uint32_t from, std::uint32_t to)
{
    return tick - from <= to - from;
}

// Waits for the library's poll of the system, at most timeoutMs.
template <typename Predicate> bool waitFor(Predicate done, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class IdleUIWinTest : public testing::Test
{
protected:
    void SetUp() override { _putenv_s("ZELTA_IDLE_BACKEND", ""); }
    void TearDown() override
    {
        IdleUITerm();
        _putenv_s("ZELTA_IDLE_BACKEND", "");
    }
};

TEST_F(IdleUIWinTest, StartsFromNowAndKeepsWhatTheProgramWrites)
{
    const std::uint32_t before = ::GetTickCount();
    ASSERT_EQ(IdleUIInit(), 1);
    const std::uint32_t started = IdleUIGetLastInputTime();
    EXPECT_TRUE(between(started, before, ::GetTickCount()));

    // Written ticks stay through the polls while no new input comes.
    EXPECT_EQ(IdleUISetLastInputTime(before - 60000), started);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(IdleUIGetLastInputTime(), before - 60000);

    // A second start installs nothing and leaves the value alone; stopping keeps it too.
    EXPECT_EQ(IdleUIInit(), 1);
    EXPECT_EQ(IdleUIGetLastInputTime(), before - 60000);
    IdleUITerm();
    EXPECT_EQ(IdleUIGetLastInputTime(), before - 60000);
    EXPECT_EQ(IdleUISetLastInputTime(3), before - 60000);
}

TEST_F(IdleUIWinTest, InputOfTheSessionMovesTheTick)
{
    ASSERT_EQ(IdleUIInit(), 1);
    IdleUISetLastInputTime(::GetTickCount() - 600000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    const std::uint32_t sent = ::GetTickCount();
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = 3;
    input.mi.dy = 3;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(::SendInput(1, &input, sizeof(input)), 1u);
    EXPECT_TRUE(waitFor([&] { return between(IdleUIGetLastInputTime(), sent - 50, ::GetTickCount()); }))
        << "last input " << IdleUIGetLastInputTime() << ", sent at " << sent;
}

TEST_F(IdleUIWinTest, ManualSourceOnlyWhenAskedFor)
{
    _putenv_s("ZELTA_IDLE_BACKEND", "manual");
    ASSERT_EQ(IdleUIInit(), 1);
    const std::uint32_t started = IdleUIGetLastInputTime();
    EXPECT_EQ(IdleUISetLastInputTime(0xFFFFFFFFu), started);
    EXPECT_EQ(IdleUIGetLastInputTime(), 0xFFFFFFFFu);
    IdleUITerm();

    _putenv_s("ZELTA_IDLE_BACKEND", "wayland");
    EXPECT_EQ(IdleUIInit(), 0);
}

} // namespace

} // namespace zelta
