/*
 * Builds display texts by turning each stored name into a QString on its own and joining only the
 * results; the bytes themselves are not concatenated.
 */
#include "mainwnd/NameDisplay.h"

#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"

QString pairDisplay(const std::string& project, const std::string& task)
{
    return displayText(project) + QStringLiteral(" / ") + displayText(task);
}

QString summaryDisplay(const TrackingSession& session)
{
    const std::string project = session.projectText(false);
    const std::string task = session.taskText(false);
    const QString elapsed = displayText(session.elapsedText());
    // Both names are needed: project "A" without a task gives the placeholder and the elapsed
    // time, not "A / ".
    if (!project.empty() && !task.empty()) {
        return pairDisplay(project, task) + QLatin1Char(' ') + elapsed;
    }
    return QStringLiteral("<нет> ") + elapsed;
}

QString startTipDisplay(const TrackingSession& session)
{
    return displayText(session.projectText(true)) + QLatin1Char('/') + displayText(session.taskText(true));
}

QString shortcutDisplay(const Settings& settings, int i)
{
    // The slot is checked before it is read, so an invalid one yields the placeholder.
    if (!settings.isShortcutValid(i)) {
        return QStringLiteral("<нет>");
    }
    const Shortcut shortcut = settings.getShortcut(i);
    return pairDisplay(shortcut.project, shortcut.task);
}
