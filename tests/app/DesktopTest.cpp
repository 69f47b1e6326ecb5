#include "tests/idle/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelta {

namespace {

// Where the profile puts the window, in screen pixels.
const int left = 40;
const int top = 30;

bool isCaptionPurple(QRgb pixel)
{
    return std::abs(qRed(pixel) - 0xAA) < 8 && qGreen(pixel) < 8 && std::abs(qBlue(pixel) - 0x66) < 8;
}

bool isRoot(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// The last row, from y0 down, that is not the black root window in column x.
int lastFilledRow(const QImage& shot, int x, int y0)
{
    int y = y0;
    while (y + 1 < shot.height() && !isRoot(shot.pixel(x, y + 1))) {
        ++y;
    }
    return y;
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

std::string protocol(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real program on a private X server: its start record, its window's shape and colours on a
// screenshot, and its exit record after SIGTERM.
TEST(Desktop, ProgramStartsShowsItsSkinAndEndsCleanlyOnSigterm)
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

    const std::string config = dir.file("config");
    ::mkdir(config.c_str(), 0700);
    ::mkdir((config + "/Zelta").c_str(), 0700);
    const std::string proto = dir.file("proto.zlg");
    writeBytes(dir.file("projects.txt"), "Alpha\r\nBeta\r\n");
    writeBytes(dir.file("tasks.txt"), "Code\r\n");
    writeBytes(proto, "1;202001011000;tester;Alpha;Code;\r\n2;202001011100;tester;;;\r\n");
    writeBytes(config + "/Zelta/Zelta.conf",
               "[Paths]\nProjects=" + dir.file("projects.txt") + "\nTasks=" + dir.file("tasks.txt") +
                   "\nProto=" + proto +
                   "\n[Config]\nUserName=tester\nStatusTimeout=15\nNoTaskTimeout=0\n"
                   "InactiveTimeout=0\nInactiveExitTimeout=0\nWorkingTimeout=0\n"
                   "[Dialog]\nx=" +
                   std::to_string(left) + "\ny=" + std::to_string(top) + "\n");
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("ZELTA_IDLE_BACKEND", "manual", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus", 1);

    ChildProcess program;
    ASSERT_TRUE(program.start({ZELTA_PROGRAM}));
    ASSERT_TRUE(waitFor([&] { return protocol(proto).find("\r\n1;") != std::string::npos; }, 15000))
        << protocol(proto);
    const std::string started = protocol(proto);
    EXPECT_NE(started.find("\r\n1;"), std::string::npos);
    EXPECT_EQ(started.rfind("1;", 0), 0u);
    EXPECT_NE(started.find(";tester;;;\r\n"), std::string::npos);

    // One file per time zone run: the two runs may go at once.
    const char* zone = std::getenv("TZ");
    const std::string shotPath =
        std::string(ZELTA_SHOT_DIR) + "/desktop-window-" +
        (zone && std::string(zone).find(',') != std::string::npos ? "dst" : "nodst") + ".png";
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
    ASSERT_TRUE(painted) << "no window at " << left << "," << top << " on " << shotPath;

    // The caption band spans the window's width; left of the window lies the root.
    EXPECT_TRUE(isRoot(shot.pixel(left - 2, top + 4)));
    int width = 0;
    while (left + width < shot.width() && !isRoot(shot.pixel(left + width, top + 4))) {
        ++width;
    }
    EXPECT_GT(width, 200);
    EXPECT_TRUE(isCaptionPurple(shot.pixel(left + width / 2 - 40, top + 2)) ||
                isCaptionPurple(shot.pixel(left + width / 2 - 40, top + 3)));

    // The body's lower corners are rounded, and the buttons hang below it.
    // Column 9 lies inside the corner's deepest inset (8) and left of the first button.
    const int bodyBottom = lastFilledRow(shot, left + 9, top + 30);
    const int edgeBottom = lastFilledRow(shot, left, top + 30);
    const int menuBottom = lastFilledRow(shot, left + width - 30, top + 30);
    EXPECT_EQ(edgeBottom, bodyBottom - 8) << "the corner is not rounded";
    EXPECT_GT(menuBottom, bodyBottom) << "the Menu button does not hang below the body";
    EXPECT_FALSE(isRoot(shot.pixel(left + 20, menuBottom - 1))) << "first shortcut button missing";
    // Between the buttons, below the body, the root shows through.
    EXPECT_TRUE(isRoot(shot.pixel(left + 2, menuBottom - 1)));

    program.stop();
    const std::string ended = protocol(proto);
    const size_t lastLine = ended.rfind("\r\n", ended.size() - 3) + 2;
    EXPECT_EQ(ended.substr(lastLine, 2), "2;") << ended;
    EXPECT_EQ(ended.substr(lastLine + 14), ";tester;;;\r\n") << ended;
    EXPECT_EQ(ended.substr(0, lastLine).find(started), 0u) << ended;
}

} // namespace

} // namespace zelta
