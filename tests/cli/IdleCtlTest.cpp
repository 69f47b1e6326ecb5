/*
 * Runs the idle command in process, with both output streams captured and a scripted callback in
 * place of real waiting. Environment variables decide which input source the command finds: a
 * manual one, none at all, or an X server started for the test. The exit status and the printed
 * text are then compared with what a user should see.
 */
#include "cli/IdleCtl.h"
#include "cli/ZeltaCtl.h"
#include "tests/idle/EnvScope.h"
#include "tests/idle/Xvfb.h"

#include <gtest/gtest.h>
#include <sstream>

namespace zelta {

namespace {

struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

// pauses: how many seconds a watch lasts.
Outcome runIdle(const std::vector<std::string>& args, int pauses = 0)
{
    std::ostringstream out;
    std::ostringstream err;
    // The callback answers whether to take another reading, so pauses = 2 gives true, true, false,
    // and a watch prints three readings: the first one and one after each pause.
    const int status = IdleCtl(out, err, [&pauses] { return pauses-- > 0; }).run(args);
    return {status, out.str(), err.str()};
}

TEST(IdleCtlTest, NamesTheSourceAndTheIdleTime)
{
    EnvScope env;
    env.set("ZELTA_IDLE_BACKEND", "manual");
    const Outcome once = runIdle({});
    EXPECT_EQ(once.status, ZeltaCtl::Ok);
    EXPECT_EQ(once.out, "Источник ввода: manual\nПростой: 0 с (ввод виден с момента запуска)\n");

    const Outcome watch = runIdle({"--watch"}, 2);
    EXPECT_EQ(watch.status, ZeltaCtl::Ok);
    EXPECT_EQ(watch.out, "Источник ввода: manual\n"
                         "Простой: 0 с (ввод виден с момента запуска)\n"
                         "Простой: 0 с (ввод виден с момента запуска)\n"
                         "Простой: 0 с (ввод виден с момента запуска)\n");
}

TEST(IdleCtlTest, SaysWhyNoSourceRuns)
{
    EnvScope env;
    env.set("ZELTA_IDLE_BACKEND", "");
    // A compositor and a bus that do not exist keep the result independent of the desktop the
    // tests run on.
    env.set("WAYLAND_DISPLAY", "zelta-no-such-compositor");
    env.set("DISPLAY", "");
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus");
    const Outcome outcome = runIdle({});
    EXPECT_EQ(outcome.status, ZeltaCtl::NotDone);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means "begins
    // with". The rest of the line is left open.
    EXPECT_EQ(outcome.out.rfind("Источник ввода не найден\nОпробованы:\n  wayland: no compositor at ", 0), 0u)
        << outcome.out;
    EXPECT_NE(outcome.out.find("\n  mutter: "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\n  screensaver: "), std::string::npos) << outcome.out;
}

// An X server reports input from before the start, so the idle time does not start from zero.
TEST(IdleCtlTest, TakesTheServersOwnIdleTime)
{
    Xvfb xvfb;
    ASSERT_TRUE(xvfb.start());
    EnvScope env;
    env.set("ZELTA_IDLE_BACKEND", "xsync");
    // The display name is read only once the server runs, since the assertion above ends the test
    // otherwise.
    env.set("DISPLAY", xvfb.display());
    const Outcome outcome = runIdle({});
    EXPECT_EQ(outcome.status, ZeltaCtl::Ok);
    EXPECT_EQ(outcome.out.rfind("Источник ввода: xsync\nПростой: ", 0), 0u) << outcome.out;
    EXPECT_EQ(outcome.out.find("момента запуска"), std::string::npos) << outcome.out;
}

TEST(IdleCtlTest, RefusesUnknownOptions)
{
    const Outcome outcome = runIdle({"--forever"});
    EXPECT_EQ(outcome.status, ZeltaCtl::Usage);
    EXPECT_EQ(outcome.err,
              "zeltactl: неизвестный параметр: --forever\n" + std::string(ZeltaCtl::usageText()));
}

} // namespace

} // namespace zelta
