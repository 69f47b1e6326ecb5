#include "reports/ReportCommands.h"

#include "platform/BusyScope.h"
#include "platform/Clock.h"
#include "platform/DialogRunner.h"
#include "protocol/TimeText.h"
#include "reports/ReportWriter.h"
#include "settings/Settings.h"

namespace {

// The same time of day seven calendar days earlier, so a change of daylight saving time within the
// week does not move the start into the day before.
std::int64_t WeekBefore(std::int64_t time)
{
    std::tm parts{};
    std::int64_t before = 0;
    if (ToLocal(time, parts) && FromLocal(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday - 7,
                                          parts.tm_hour, parts.tm_min, parts.tm_sec, before)) {
        return before;
    }
    return time - 7 * 24 * 3600;
}

} // namespace

bool CReportCommands::RunReport(bool summary)
{
    return Run(summary ? ReportKind::Summary : ReportKind::Statistics);
}

bool CReportCommands::RunProtocolExport()
{
    return Run(ReportKind::Export);
}

CReportDlgData CReportCommands::InitialDialogData(ReportKind kind) const
{
    CReportDlgData data;
    data.title = DialogTitle(kind);
    data.projects = settings.projects;
    data.tasks = settings.tasks;
    const std::int64_t now = AppClock().Now();
    data.choice.periodFrom = WeekBefore(now);
    data.choice.periodTo = now;
    data.choice.protocolPath = settings.GetProtoPath();
    return data;
}

bool CReportCommands::Run(ReportKind kind)
{
    CReportDlgData data = InitialDialogData(kind);
    bool confirmed = false;
    {
        // Only the dialog itself holds off the timers' work; the boxes and file dialogs that
        // follow do not.
        CBusyScope busy(busyCount);
        confirmed = dialogs.RunReportDialog(data);
    }
    if (!confirmed) {
        return true;
    }
    data.choice.userName = settings.GetUser();
    return CReportWriter(fileDialogs, prompter, shell, textView).Run(kind, data.choice);
}
