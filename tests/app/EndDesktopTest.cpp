#include "tests/idle/ChildProcess.h"
#include "tests/idle/WaitFor.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

namespace {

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

bool startXvfb(ChildProcess& server)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    const bool started = server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten",
                                       "tcp", "-screen", "0", "640x400x24"},
                                      fds[1]);
    ::close(fds[1]);
    std::string number;
    const bool ready = started && readLineWithin(fds[0], number, 15000) && !number.empty();
    ::close(fds[0]);
    if (ready) {
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    return ready;
}

// A profile with a protocol whose last run ended properly; the path of that protocol.
std::string prepareProfile(TempDir& dir, const char* platform)
{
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
    ::setenv("QT_QPA_PLATFORM", platform, 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("ZELTA_IDLE_BACKEND", "manual", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus", 1);
    return proto;
}

void useRuntimeFolder(TempDir& dir)
{
    const std::string runtime = dir.file("runtime");
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// Starts the program and waits for its start record; the start record follows the display
// connection, so the program is connected once it is there.
::testing::AssertionResult startProgram(ChildProcess& program, const std::string& proto)
{
    if (!program.start({ZELTA_PROGRAM})) {
        return ::testing::AssertionFailure() << "the program did not start";
    }
    if (!waitFor([&] { return lastLine(readBytes(proto)).rfind("1;", 0) == 0; }, 20000)) {
        return ::testing::AssertionFailure() << "no start record: " << readBytes(proto);
    }
    return ::testing::AssertionSuccess();
}

// The last record of the protocol is an end record stamped at ended or within the minute after.
::testing::AssertionResult endsAt(const std::string& proto, std::time_t ended)
{
    if (!waitFor([&] { return lastLine(readBytes(proto)).rfind("2;", 0) == 0; }, 15000)) {
        return ::testing::AssertionFailure() << "no end record: " << readBytes(proto);
    }
    const std::string end = lastLine(readBytes(proto));
    const std::string when = end.substr(2, 12);
    if (when != stamp(ended) && when != stamp(ended + 60)) {
        return ::testing::AssertionFailure() << end << " ended at " << stamp(ended);
    }
    return ::testing::AssertionSuccess();
}

// The display goes away under the running program (a crashed or killed desktop): the toolkit
// ends the process on its own, and the end record is there, stamped with that moment.
class EndDesktop : public testing::TestWithParam<Display>
{
};

TEST_P(EndDesktop, TheEndRecordIsWrittenWhenTheDisplayGoesAway)
{
    TempDir dir;
    useRuntimeFolder(dir);
    ChildProcess server;
    const std::string platform = GetParam().platform;
    if (platform == "xcb") {
        ASSERT_TRUE(startXvfb(server)) << "Xvfb did not start";
    } else {
        ASSERT_TRUE(server.start({"weston", "--backend=headless-backend.so", "--socket=zelta-end",
                                  "--width=640", "--height=400"}));
        const std::string socket = dir.file("runtime") + "/zelta-end";
        ASSERT_TRUE(waitFor([&] { return ::access(socket.c_str(), F_OK) == 0; }, 20000))
            << "weston did not start";
        ::setenv("WAYLAND_DISPLAY", "zelta-end", 1);
        ::unsetenv("DISPLAY");
    }
    const std::string proto = prepareProfile(dir, platform.c_str());

    ChildProcess program;
    ASSERT_TRUE(startProgram(program, proto));
    const std::time_t killed = std::time(nullptr);
    server.kill();
    EXPECT_TRUE(endsAt(proto, killed));
}

// The session ends through its session manager (xsm shuts the session down on SIGTERM: fast,
// without asking its clients): the program hears it and writes its end record at once.
TEST(EndSession, TheEndRecordIsWrittenWhenTheSessionManagerEndsTheSession)
{
    TempDir dir;
    useRuntimeFolder(dir);
    ChildProcess display;
    ASSERT_TRUE(startXvfb(display)) << "Xvfb did not start";
    const std::string proto = prepareProfile(dir, "xcb");

    // The session manager's only client at its start tells the test where the manager listens.
    const std::string home = dir.file("home");
    ::mkdir(home.c_str(), 0700);
    const std::string address = dir.file("session-manager");
    writeBytes(dir.file("tell.sh"), "#!/bin/sh\necho \"$SESSION_MANAGER\" > " + address + ".new && mv " +
                                        address + ".new " + address + "\n");
    ::chmod(dir.file("tell.sh").c_str(), 0755);
    writeBytes(home + "/.xsmstartup", dir.file("tell.sh") + "\n");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("ICEAUTHORITY", (home + "/.ICEauthority").c_str(), 1);
    ChildProcess manager;
    ASSERT_TRUE(manager.start({"xsm"}));
    ASSERT_TRUE(waitFor([&] { return readBytes(address).size() > 1; }, 20000)) << "xsm did not start";
    std::string listening = readBytes(address);
    listening.erase(listening.find_last_not_of("\n") + 1);
    ::setenv("SESSION_MANAGER", listening.c_str(), 1);

    ChildProcess program;
    ASSERT_TRUE(startProgram(program, proto));
    const std::time_t ended = std::time(nullptr);
    manager.signal(SIGTERM);
    EXPECT_TRUE(endsAt(proto, ended));
}

INSTANTIATE_TEST_SUITE_P(Displays, EndDesktop,
                         testing::Values(Display{"X11", "xcb"}, Display{"Wayland", "wayland"}),
                         [](const testing::TestParamInfo<Display>& caseInfo) { return caseInfo.param.name; });

} // namespace

} // namespace zelta
