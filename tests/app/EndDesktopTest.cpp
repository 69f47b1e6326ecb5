#include "tests/idlehook/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

template <class Check> bool waitFor(Check check, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string lastLine(const std::string& text)
{
    if (text.size() < 2) {
        return std::string();
    }
    const size_t start = text.rfind("\r\n", text.size() - 3);
    return text.substr(start == std::string::npos ? 0 : start + 2);
}

// The protocol's stamp of a moment, in local time.
std::string stamp(std::time_t moment)
{
    std::tm local{};
    ::localtime_r(&moment, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%H%M", &local);
    return text;
}

struct Display
{
    const char* name;
    const char* platform;
};

// The display goes away under the running program (a crashed or killed desktop): the toolkit
// ends the process on its own, and the end record is there, stamped with that moment.
class EndDesktop : public testing::TestWithParam<Display>
{
};

TEST_P(EndDesktop, TheEndRecordIsWrittenWhenTheDisplayGoesAway)
{
    TempDir dir;
    const std::string runtime = dir.file("runtime");
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ChildProcess server;
    const std::string platform = GetParam().platform;
    if (platform == "xcb") {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ASSERT_TRUE(server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten",
                                  "tcp", "-screen", "0", "640x400x24"},
                                 fds[1]));
        ::close(fds[1]);
        std::string number;
        const bool ready = readLineWithin(fds[0], number, 15000) && !number.empty();
        ::close(fds[0]);
        ASSERT_TRUE(ready) << "Xvfb did not start";
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    } else {
        ASSERT_TRUE(server.start({"weston", "--backend=headless-backend.so", "--socket=zelta-end",
                                  "--width=640", "--height=400"}));
        const std::string socket = runtime + "/zelta-end";
        ASSERT_TRUE(waitFor([&] { return ::access(socket.c_str(), F_OK) == 0; }, 20000))
            << "weston did not start";
        ::setenv("WAYLAND_DISPLAY", "zelta-end", 1);
        ::unsetenv("DISPLAY");
    }

    const std::string config = dir.file("config");
    ::mkdir(config.c_str(), 0700);
    ::mkdir((config + "/Zelta").c_str(), 0700);
    const std::string proto = dir.file("proto.zlg");
    writeBytes(dir.file("projects.txt"), "Alpha\r\n");
    writeBytes(dir.file("tasks.txt"), "Code\r\n");
    writeBytes(proto, "1;202001011000;tester;Alpha;Code;\r\n2;202001011100;tester;;;\r\n");
    writeBytes(config + "/Zelta/Zelta.conf",
               "[Paths]\nProjects=" + dir.file("projects.txt") + "\nTasks=" + dir.file("tasks.txt") +
                   "\nProto=" + proto +
                   "\n[Config]\nUserName=tester\nStatusTimeout=5\nNoTaskTimeout=0\n"
                   "InactiveTimeout=0\nInactiveExitTimeout=0\nWorkingTimeout=0\n");
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("ZELTA_IDLE_BACKEND", "manual", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus", 1);

    ChildProcess program;
    ASSERT_TRUE(program.start({ZELTA_PROGRAM}));
    // The start record follows the display connection: the program is connected once it is there.
    ASSERT_TRUE(waitFor([&] { return lastLine(readBytes(proto)).rfind("1;", 0) == 0; }, 20000))
        << readBytes(proto);
    const std::time_t killed = std::time(nullptr);
    server.kill();
    ASSERT_TRUE(waitFor([&] { return lastLine(readBytes(proto)).rfind("2;", 0) == 0; }, 15000))
        << readBytes(proto);
    const std::string end = lastLine(readBytes(proto));
    const std::string when = end.substr(2, 12);
    EXPECT_TRUE(when == stamp(killed) || when == stamp(killed + 60)) << end << " killed at " << stamp(killed);
}

INSTANTIATE_TEST_SUITE_P(Displays, EndDesktop,
                         testing::Values(Display{"X11", "xcb"}, Display{"Wayland", "wayland"}),
                         [](const testing::TestParamInfo<Display>& info) { return info.param.name; });

} // namespace
