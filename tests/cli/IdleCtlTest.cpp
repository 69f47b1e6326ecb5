#include "cli/IdleCtl.h"
#include "cli/ZeltaCtl.h"
#include "tests/idlehook/EnvScope.h"
#include "tests/idlehook/Xvfb.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

// pauses: how many seconds a watch lasts.
Outcome RunIdle(const std::vector<std::string>& args, int pauses = 0)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = CIdleCtl(out, err, [&pauses] { return pauses-- > 0; }).Run(args);
    return {status, out.str(), err.str()};
}

TEST(IdleCtlTest, NamesTheSourceAndTheIdleTime)
{
    CEnvScope env;
    env.Set("ZELTA_IDLE_BACKEND", "manual");
    const Outcome once = RunIdle({});
    EXPECT_EQ(once.status, CZeltaCtl::Ok);
    EXPECT_EQ(once.out, "Источник ввода: manual\nПростой: 0 с (ввод виден с момента запуска)\n");

    const Outcome watch = RunIdle({"--watch"}, 2);
    EXPECT_EQ(watch.status, CZeltaCtl::Ok);
    EXPECT_EQ(watch.out, "Источник ввода: manual\n"
                         "Простой: 0 с (ввод виден с момента запуска)\n"
                         "Простой: 0 с (ввод виден с момента запуска)\n"
                         "Простой: 0 с (ввод виден с момента запуска)\n");
}

TEST(IdleCtlTest, SaysWhyNoSourceRuns)
{
    CEnvScope env;
    env.Set("ZELTA_IDLE_BACKEND", "");
    env.Set("WAYLAND_DISPLAY", "zelta-no-such-compositor");
    env.Set("DISPLAY", "");
    env.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus");
    const Outcome outcome = RunIdle({});
    EXPECT_EQ(outcome.status, CZeltaCtl::NotDone);
    EXPECT_EQ(outcome.out.rfind("Источник ввода не найден\nОпробованы:\n  wayland: no compositor at ", 0), 0u)
        << outcome.out;
    EXPECT_NE(outcome.out.find("\n  mutter: "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\n  screensaver: "), std::string::npos) << outcome.out;
}

// An X server reports input from before the start, so the idle time does not start from zero.
TEST(IdleCtlTest, TakesTheServersOwnIdleTime)
{
    CXvfb xvfb;
    ASSERT_TRUE(xvfb.Start());
    CEnvScope env;
    env.Set("ZELTA_IDLE_BACKEND", "xsync");
    env.Set("DISPLAY", xvfb.Display());
    const Outcome outcome = RunIdle({});
    EXPECT_EQ(outcome.status, CZeltaCtl::Ok);
    EXPECT_EQ(outcome.out.rfind("Источник ввода: xsync\nПростой: ", 0), 0u) << outcome.out;
    EXPECT_EQ(outcome.out.find("момента запуска"), std::string::npos) << outcome.out;
}

TEST(IdleCtlTest, RefusesUnknownOptions)
{
    const Outcome outcome = RunIdle({"--forever"});
    EXPECT_EQ(outcome.status, CZeltaCtl::Usage);
    EXPECT_EQ(outcome.err,
              "zeltactl: неизвестный параметр: --forever\n" + std::string(CZeltaCtl::UsageText()));
}

} // namespace
