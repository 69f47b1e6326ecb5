#include "mainwnd/NameDisplay.h"

#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"

QString PairDisplay(const std::string& project, const std::string& task)
{
    return DisplayText(project) + QStringLiteral(" / ") + DisplayText(task);
}

QString SummaryDisplay(const CTrackingSession& session)
{
    const std::string project = session.ProjectText(false);
    const std::string task = session.TaskText(false);
    const QString elapsed = DisplayText(session.ElapsedText());
    if (!project.empty() && !task.empty()) {
        return PairDisplay(project, task) + QLatin1Char(' ') + elapsed;
    }
    return QStringLiteral("<нет> ") + elapsed;
}

QString StartTipDisplay(const CTrackingSession& session)
{
    return DisplayText(session.ProjectText(true)) + QLatin1Char('/') + DisplayText(session.TaskText(true));
}

QString ShortcutDisplay(const CSettings& settings, int i)
{
    if (!settings.IsShortcutValid(i)) {
        return QStringLiteral("<нет>");
    }
    const CShortcut shortcut = settings.GetShortcut(i);
    return PairDisplay(shortcut.project, shortcut.task);
}
