/*
 * Sets up the fake surroundings of the main window and replaces its real timers with ticks made by
 * the test. The clock is installed by a base class that is constructed before the fixture's
 * members, so they already see the fake time. The window is built only on the first window() call,
 * after the test has adjusted settings and lists; tick() and trigger() use it and need that call
 * first.
 */
#include "tests/mainwindow/WindowFixture.h"

#include "protocol/TimeText.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <sstream>

namespace zelta {

namespace {

std::int64_t startTime()
{
    std::int64_t time = 0;
    fromLocal(2024, 3, 12, 10, 0, 0, time);
    return time;
}

} // namespace

ClockInstall::ClockInstall() : clock(startTime(), 5000000)
{
    setAppClock(&clock);
}

ClockInstall::~ClockInstall()
{
    setAppClock(nullptr);
}

WindowFixture::WindowFixture() : m_session(*this)
{
    m_lists.setProjects({"Alpha", "Beta"});
    m_lists.setTasks({"Code", "Test"});
    m_settings.userName = "tester";
    m_settings.protocolPath = dir.file("proto.zlg");
    m_settings.statusTimeout = 0;
    m_settings.noTaskTimeout = 0;
    m_settings.inactiveTimeout = 0;
    m_settings.inactiveExitTimeout = 0;
    m_settings.workingTimeout = 0;
    writeBytes(m_settings.protocolPath, "");
    m_session.setProtocolPath(m_settings.protocolPath);
    m_session.setUserName("tester");
    // Idleness starts at zero, whatever the starting tick is.
    m_idle.lastInput = clock.tickCount();
}

WindowFixture::~WindowFixture()
{
    // Destroyed while the fixture is still a complete host, whose overrides the window may call.
    m_window.reset();
}

void WindowFixture::addProject(const std::string& project)
{
    std::vector<std::string> projects = m_lists.projects();
    projects.push_back(project);
    m_lists.setProjects(projects);
}

void WindowFixture::addTask(const std::string& task)
{
    std::vector<std::string> tasks = m_lists.tasks();
    tasks.push_back(task);
    m_lists.setTasks(tasks);
}

TestMainWindow& WindowFixture::window()
{
    if (!m_window) {
        m_window = std::make_unique<TestMainWindow>(*this);
        m_window->start();
        // Only the connections go. The timers keep running, because mainTick and animationTick ask
        // isActive() whether the window has stopped them.
        QObject::disconnect(animationTimer(*m_window), &QTimer::timeout, nullptr, nullptr);
        QObject::disconnect(mainTimer(*m_window), &QTimer::timeout, nullptr, nullptr);
    }
    return *m_window;
}

void WindowFixture::tick()
{
    mainTick(*m_window);
    // Delivers the window's queued calls at once, without an event loop.
    QCoreApplication::sendPostedEvents(m_window.get(), QEvent::MetaCall);
}

void WindowFixture::trigger(QAction* action)
{
    action->trigger();
    QCoreApplication::sendPostedEvents(m_window.get(), QEvent::MetaCall);
}

std::vector<std::string> WindowFixture::protocolLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(readBytes(m_settings.protocolPath));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

void WindowFixture::setShortcut(int slot, const std::string& project, const std::string& task, int icon)
{
    m_settings.shortcuts[static_cast<size_t>(slot)] = {project, task, icon};
}

} // namespace zelta
