/*
 * Builds the world the main window tests run in and hands it to the window through the host
 * interfaces the fixture implements. The constructor fills settings and session over a temporary
 * protocol file, `Window()` creates the window on first use, and `Tick()` and `Trigger()` drive
 * it. Both need `Window()` to have been called, as they use the window unchecked.
 */
#include "tests/mainwnd/WindowFixture.h"

#include "protocol/TimeText.h"
#include "resources/ResourceIds.h"
#include "ui/ResourceImages.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <sstream>

namespace {

std::int64_t StartTime()
{
    // Converted from local time, so the tests see 10:00 in whatever time zone they run.
    std::int64_t time = 0;
    FromLocal(2024, 3, 12, 10, 0, 0, time);
    return time;
}

} // namespace

CClockInstall::CClockInstall() : clock(StartTime(), 5000000)
{
    SetAppClock(&clock);
}

CClockInstall::~CClockInstall()
{
    SetAppClock(nullptr);
}

CWindowFixture::CWindowFixture() : session(*this), settings(session, *this)
{
    settings.projects = {"Alpha", "Beta"};
    settings.tasks = {"Code", "Test"};
    settings.userName = "tester";
    settings.protoPath = dir.File("proto.zlg");
    settings.statusTimeout = 0;
    settings.noTaskTimeout = 0;
    settings.inactiveTimeout = 0;
    settings.inactiveExitTimeout = 0;
    settings.workingTimeout = 0;
    WriteBytes(settings.protoPath, "");
    session.SetProtoPath(settings.protoPath);
    session.SetUserName("tester");
    // Idle time starts at zero, so idleness equals what a test adds to the clock.
    idle.lastInput = clock.TickCount();
    for (int i = 0; i < SHORTCUT_ICON_COUNT; ++i) {
        colourIcons[static_cast<size_t>(i)].pixmap = ResourceBitmap(COLOUR_ICON_BITMAPS[i]);
        greyIcons[static_cast<size_t>(i)].pixmap = ResourceBitmap(GREY_ICON_BITMAPS[i]);
    }
}

CWindowFixture::~CWindowFixture()
{
    // The window uses this fixture as its host, so it goes first, while session and settings still
    // exist.
    window.reset();
}

const CIconBitmap* CWindowFixture::GetIconBitmap(int index, bool colour) const
{
    if (index < 0 || index >= SHORTCUT_ICON_COUNT) {
        return nullptr;
    }
    return &(colour ? colourIcons : greyIcons)[static_cast<size_t>(index)];
}

CTestTrackerDlg& CWindowFixture::Window()
{
    if (!window) {
        window = std::make_unique<CTestTrackerDlg>(*this);
        window->OnInitDialog();
        // Cut after `OnInitDialog`, so real time never causes a tick. The timers themselves still
        // start and stop, and tests can check `isActive()`.
        QObject::disconnect(&window->AnimationTimer(), &QTimer::timeout, nullptr, nullptr);
        QObject::disconnect(&window->MainTimer(), &QTimer::timeout, nullptr, nullptr);
        window->show();
    }
    return *window;
}

void CWindowFixture::Tick()
{
    window->OnTimer(TIMER_MAIN);
    // Delivers the queued calls at once, without an event loop.
    QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
}

void CWindowFixture::Trigger(QAction* action)
{
    action->trigger();
    QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
}

std::vector<std::string> CWindowFixture::ProtocolLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(settings.protoPath));
    std::string line;
    while (std::getline(in, line)) {
        // `getline` splits at the line feed only, so "a\r\n" would otherwise yield "a\r".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

void CWindowFixture::SetShortcut(int slot, const std::string& project, const std::string& task, int icon)
{
    settings.shortcuts[static_cast<size_t>(slot)] = {project, task, icon};
}
