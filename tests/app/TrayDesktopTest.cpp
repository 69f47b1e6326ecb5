#include "tests/idle/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zelta {

namespace {

// Where the profile puts the window, in screen pixels; the tray sits in the top-left corner.
const int left = 40;
const int top = 120;
const int trayX = 12;
const int trayY = 12;
// The program's clock runs this many times as fast as the wall clock.
const int speed = 5;

bool isCaptionPurple(QRgb pixel)
{
    return std::abs(qRed(pixel) - 0xAA) < 8 && qGreen(pixel) < 8 && std::abs(qBlue(pixel) - 0x66) < 8;
}

template <class Check> bool waitFor(Check check, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool windowShown(const std::string& namePattern)
{
    return runCommand({"sh", "-c", "xdotool search --onlyvisible --name \"$0\" >/dev/null", namePattern}) ==
           0;
}

// Minutes since the epoch of a protocol line's stamp, read as UTC: only differences are used.
long stampMinutes(const std::string& line)
{
    std::tm tm{};
    tm.tm_year = std::stoi(line.substr(2, 4)) - 1900;
    tm.tm_mon = std::stoi(line.substr(6, 2)) - 1;
    tm.tm_mday = std::stoi(line.substr(8, 2));
    tm.tm_hour = std::stoi(line.substr(10, 2));
    tm.tm_min = std::stoi(line.substr(12, 2));
    return static_cast<long>(::timegm(&tm) / 60);
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The hide button: left of the close button, both at the right end of the caption band.
int hideButtonX(const QImage& shot, int y)
{
    int x = shot.width() - 1;
    // From the right: the root, the window's outline, the close button, a gap, the hide button.
    while (x > 0 && !isCaptionPurple(shot.pixel(x, y))) {
        --x;
    }
    for (bool purple : {true, false, true}) {
        while (x > 0 && isCaptionPurple(shot.pixel(x, y)) == purple) {
            --x;
        }
    }
    return x - 3;
}

// The real program on an X server with a tray: the user hides the window and walks away. The
// no-task reminder opens; the tray icon still answers under it (a double click brings the window
// back); the main timer keeps running under the reminder, so the inactivity dialog opens over it
// and its countdown ends the work three minutes after the last input, not when the user returns.
TEST(TrayDesktop, AReminderLeftOpenEndsWorkOnTimeAndTheTrayAnswersUnderIt)
{
    TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ChildProcess xvfb;
    ASSERT_TRUE(xvfb.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp",
                            "-br", "-screen", "0", "640x400x24"},
                           fds[1]));
    ::close(fds[1]);
    std::string number;
    const bool ready = readLineWithin(fds[0], number, 15000) && !number.empty();
    ::close(fds[0]);
    ASSERT_TRUE(ready) << "Xvfb did not start";
    const std::string display = ":" + number;
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");

    ChildProcess tray;
    ASSERT_TRUE(tray.start({"trayer", "--edge", "top", "--align", "left", "--widthtype", "request",
                            "--height", "24", "--SetDockType", "false", "--transparent", "false"}));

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
                   "\n[Config]\nUserName=tester\nStatusTimeout=0\nNoTaskTimeout=1\n"
                   "InactiveTimeout=2\nInactiveExitTimeout=1\nWorkingTimeout=0\n"
                   "[Dialog]\nx=" +
                   std::to_string(left) + "\ny=" + std::to_string(top) + "\n");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("ZELTA_IDLE_BACKEND", "manual", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus", 1);

    ASSERT_TRUE(waitFor([] { return windowShown("^panel$"); }, 15000)) << "no tray";
    ChildProcess program;
    ASSERT_TRUE(program.start(
        {"env", "LD_PRELOAD=" ZELTA_FAKETIME_LIB, "FAKETIME=+0 x" + std::to_string(speed), ZELTA_PROGRAM}));

    // The window is drawn; its hide button sends it to the tray.
    const std::string shotPath = dir.file("shot.png");
    QImage shot;
    const bool painted = waitFor(
        [&] {
            if (runCommand({"import", "-display", display, "-window", "root", shotPath}) != 0) {
                return false;
            }
            shot = QImage(QString::fromStdString(shotPath));
            return !shot.isNull() && isCaptionPurple(shot.pixel(left + 4, top + 4));
        },
        15000);
    ASSERT_TRUE(painted) << "no window at " << left << "," << top;
    const int hideX = hideButtonX(shot, top + 6);
    ASSERT_GT(hideX, left);
    ASSERT_EQ(
        runCommand({"xdotool", "mousemove", std::to_string(hideX), std::to_string(top + 6), "click", "1"}),
        0);
    ASSERT_TRUE(waitFor([] { return !windowShown("^Верталь - Time "); }, 5000)) << "the window did not hide";
    runCommand({"xdotool", "mousemove", "600", "380"});

    // A minute without a task: the reminder. A double click on the tray icon still restores.
    ASSERT_TRUE(waitFor([] { return windowShown("^Верталь-Time: Напоминание$"); }, 60000 / speed + 15000))
        << "no reminder";
    // The menu waits out the double-click time before it opens, but the program's clock runs fast:
    // that wait is a fifth of the desktop's. The two clicks go at once, and a pair that the load
    // pulled apart (the menu came up instead) is given another try.
    bool restored = false;
    for (int attempt = 0; attempt < 3 && !restored; ++attempt) {
        if (attempt > 0) {
            runCommand({"xdotool", "key", "Escape"}); // the menu has the keyboard
        }
        ASSERT_EQ(runCommand({"xdotool", "mousemove", std::to_string(trayX), std::to_string(trayY), "click",
                              "--repeat", "2", "--delay", "1", "1"}),
                  0);
        restored = waitFor([] { return windowShown("^Верталь - Time "); }, 3000);
    }
    EXPECT_TRUE(restored) << "the tray icon did not answer under the reminder";

    // Two minutes idle: the inactivity dialog over the reminder; one more: the end of work.
    const bool ended = waitFor(
        [&] {
            const std::vector<std::string> lines = splitLines(readBytes(proto));
            return !lines.empty() && lines.back().rfind("2;", 0) == 0;
        },
        3 * 60000 / speed + 30000);
    const std::vector<std::string> lines = splitLines(readBytes(proto));
    ASSERT_TRUE(ended) << readBytes(proto);
    ASSERT_GE(lines.size(), 4u);
    const std::string& startLine = lines[lines.size() - 2];
    const std::string& exitLine = lines.back();
    ASSERT_EQ(startLine.rfind("1;", 0), 0u) << readBytes(proto);
    const long minutes = stampMinutes(exitLine) - stampMinutes(startLine);
    EXPECT_GE(minutes, 3) << readBytes(proto);
    EXPECT_LE(minutes, 4) << readBytes(proto);
}

} // namespace

} // namespace zelta
