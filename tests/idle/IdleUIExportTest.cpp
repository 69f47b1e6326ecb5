// Runs against the shared library as the program does: linked at load time, found through the
// run path.
#include "idle/ZeltaIdleUI.h"
#include "tests/idle/ChildProcess.h"
#include "tests/idle/EnvScope.h"
#include "tests/idle/WaitFor.h"
#include "tests/idle/Xvfb.h"

#include <chrono>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace zelta {

namespace {

// The program's tick count: the monotonic clock in milliseconds, cut to 32 bits.
std::uint32_t tick()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// True when tick lies in [from - slackMs, to], across a wrap too.
bool between(std::uint32_t tick, std::uint32_t from, std::uint32_t to, std::uint32_t slackMs = 0)
{
    return tick - (from - slackMs) <= to - (from - slackMs);
}

TEST(IdleUIExportTest, LibraryComesFromLibBesideBin)
{
    Dl_info info{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&IdleUIInit), &info), 0);
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(std::filesystem::canonical(info.dli_fname),
              std::filesystem::canonical(exe.parent_path() / "../lib/zelta/libZeltaIdleUI.so"));
}

TEST(IdleUIExportTest, ManualBackendKeepsWhatIsWritten)
{
    EnvScope env;
    env.set("ZELTA_IDLE_BACKEND", "manual");
    std::uint32_t before = tick();
    ASSERT_EQ(IdleUIInit(), 1);
    const std::uint32_t started = IdleUIGetLastInputTime();
    EXPECT_TRUE(between(started, before, tick()));

    EXPECT_EQ(IdleUISetLastInputTime(1234), started);
    EXPECT_EQ(IdleUIGetLastInputTime(), 1234u);
    // A second start installs nothing and leaves the value alone.
    EXPECT_EQ(IdleUIInit(), 1);
    EXPECT_EQ(IdleUIGetLastInputTime(), 1234u);
    EXPECT_EQ(IdleUISetLastInputTime(0xFFFFFFFFu), 1234u);
    EXPECT_EQ(IdleUISetLastInputTime(3), 0xFFFFFFFFu);

    // Stopping keeps the value; starting again begins from now.
    IdleUITerm();
    EXPECT_EQ(IdleUIGetLastInputTime(), 3u);
    before = tick();
    ASSERT_EQ(IdleUIInit(), 1);
    EXPECT_TRUE(between(IdleUIGetLastInputTime(), before, tick()));
    IdleUITerm();
}

TEST(IdleUIExportTest, NoDesktopNoStart)
{
    EnvScope env;
    env.set("ZELTA_IDLE_BACKEND", "");
    env.set("DISPLAY", "");
    env.set("WAYLAND_DISPLAY", "");
    EXPECT_EQ(IdleUIInit(), 0);
    IdleUITerm();
}

// Real input on a private X server, through each of the two X11 backends.
class IdleUIX11Test : public testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite()
    {
        xvfb = std::make_unique<Xvfb>();
        if (!xvfb->start()) {
            xvfb.reset();
        }
    }
    static void TearDownTestSuite() { xvfb.reset(); }

    static inline std::unique_ptr<Xvfb> xvfb;
};

TEST_P(IdleUIX11Test, InputMovesTheTickAndReplacesAWrittenValue)
{
    ASSERT_TRUE(xvfb) << "Xvfb did not start";
    EnvScope env;
    env.set("DISPLAY", xvfb->display());
    env.set("WAYLAND_DISPLAY", "");
    env.set("ZELTA_IDLE_BACKEND", GetParam());
    ASSERT_EQ(IdleUIInit(), 1);

    const std::uint32_t anHourAgo = tick() - 3'600'000;
    IdleUISetLastInputTime(anHourAgo);
    // Real time on a real server: let the backend poll a few times without any input.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(IdleUIGetLastInputTime(), anHourAgo);

    struct Input
    {
        std::vector<std::string> command;
    };
    for (const Input& input : {Input{{"xdotool", "mousemove", "17", "23"}}, Input{{"xdotool", "key", "a"}}}) {
        const std::uint32_t written = tick() - 3'600'000;
        IdleUISetLastInputTime(written);
        const std::uint32_t before = tick();
        ASSERT_EQ(runCommand(input.command), 0) << input.command[1];
        const std::uint32_t after = tick();
        ASSERT_TRUE(waitFor([&] { return IdleUIGetLastInputTime() != written; })) << input.command[1];
        // The server's clock and ours may differ by a few milliseconds of rounding.
        EXPECT_TRUE(between(IdleUIGetLastInputTime(), before, after, 100))
            << input.command[1] << ": " << before << " " << IdleUIGetLastInputTime() << " " << after;
    }
    IdleUITerm();
}

INSTANTIATE_TEST_SUITE_P(Backends, IdleUIX11Test, testing::Values("xsync", "xscreensaver"),
                         [](const auto& caseInfo) { return std::string(caseInfo.param); });

} // namespace

} // namespace zelta
