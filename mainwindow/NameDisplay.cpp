/*
 * Builds the main window's display texts from stored names, passing each through displayText
 * before joining. pairDisplay is the joiner shared by the summary and shortcut texts, while the
 * start-up tip uses its own separator. No state is kept between calls.
 */
#include "mainwindow/NameDisplay.h"

#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "settings/Choices.h"
#include "settings/Settings.h"

namespace zelta {

QString pairDisplay(const std::string& project, const std::string& task)
{
    return displayText(project) + QStringLiteral(" / ") + displayText(task);
}

QString summaryDisplay(const TrackingSession& session)
{
    const std::string project = session.projectText(EmptyName::Blank);
    const std::string task = session.taskText(EmptyName::Blank);
    const QString elapsed = displayText(session.elapsedText());
    // One missing name drops both: a project without a task still gives "<нет>" and the elapsed
    // time.
    if (!project.empty() && !task.empty()) {
        return pairDisplay(project, task) + QLatin1Char(' ') + elapsed;
    }
    return QStringLiteral("<нет> ") + elapsed;
}

QString startTipDisplay(const TrackingSession& session)
{
    return displayText(session.projectText(EmptyName::Placeholder)) + QLatin1Char('/') +
           displayText(session.taskText(EmptyName::Placeholder));
}

QString shortcutDisplay(const Choices& choices, const Settings& settings, int i)
{
    // The slot is checked first, so its names are joined only when Choices accepts it.
    if (!choices.isShortcutValid(i)) {
        return QStringLiteral("<нет>");
    }
    const Shortcut shortcut = settings.shortcut(i);
    return pairDisplay(shortcut.project, shortcut.task);
}

} // namespace zelta
