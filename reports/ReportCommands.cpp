#include "reports/ReportCommands.h"

#include "platform/BusyScope.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"
#include "reports/ChartData.h"
#include "reports/EntryTotals.h"
#include "reports/ReportDialogRunner.h"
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

bool CReportCommands::RunDialog(CReportDlgData& data)
{
    // Only the dialog itself holds off the timers' work; the boxes and file dialogs that follow
    // do not.
    CBusyScope busy(busyCount);
    if (!dialogs.RunReportDialog(data)) {
        return false;
    }
    data.choice.userName = settings.GetUser();
    return true;
}

bool CReportCommands::Run(ReportKind kind)
{
    CReportDlgData data = InitialDialogData(kind);
    if (!RunDialog(data)) {
        return true;
    }
    return CReportWriter(fileDialogs, prompter, shell, textView).Run(kind, data.choice);
}

bool CReportCommands::RunChart(CChartData& chart)
{
    CReportDlgData data = InitialDialogData(ReportKind::Summary);
    data.title = "Диаграмма";
    CProtoReader store;
    if (!RunDialog(data) ||
        !CReportWriter(fileDialogs, prompter, shell, textView).ReadStore(data.choice.protocolPath, store)) {
        return false;
    }
    const CReportChoice& choice = data.choice;
    CEntryTotals totals(StartOfPeriod(choice.periodFrom), EndOfPeriod(choice.periodTo), choice.projectFilter,
                        choice.taskFilter, false);
    totals.Add(store, AppClock().Now());
    if (!CChartData::FromTotals(totals, choice, chart)) {
        prompter.Message("Диаграмма охватывает не больше " + std::to_string(CChartData::maxDays) + " дней",
                         PromptIcon::Warning);
        return false;
    }
    return true;
}
