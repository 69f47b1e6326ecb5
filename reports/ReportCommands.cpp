/*
 * Runs the report, export and chart commands from the dialog to the result. Each one builds the
 * dialog's starting data, shows the dialog under a busy scope and then hands the confirmed choice
 * on. Reports and the export go to ReportWriter as a whole, while the chart uses it just to read
 * the protocol and does the counting here. A cancelled dialog counts as success for the former and
 * as false for the chart.
 */
#include "reports/ReportCommands.h"

#include "interaction/BusyScope.h"
#include "interaction/Prompter.h"
#include "platform/Clock.h"
#include "protocol/ProtocolReader.h"
#include "protocol/TimeText.h"
#include "reports/ChartData.h"
#include "reports/EntryTotals.h"
#include "reports/ReportDialogRunner.h"
#include "reports/ReportWriter.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"

namespace zelta {

namespace {

// The same time of day seven calendar days earlier, so a change of daylight saving time within the
// week does not move the start into the day before.
std::int64_t weekBefore(std::int64_t time)
{
    // Early in a month the day passed on is zero or negative: the 3rd gives 3 - 7 = -4, and
    // fromLocal has to accept that. If either conversion fails, the fallback is a plain 604800
    // seconds.
    std::tm parts{};
    std::int64_t before = 0;
    if (toLocal(time, parts) && fromLocal(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday - 7,
                                          parts.tm_hour, parts.tm_min, parts.tm_sec, before)) {
        return before;
    }
    return time - 7 * 24 * 3600;
}

} // namespace

bool ReportCommands::runReport(ReportKind kind)
{
    return run(kind);
}

bool ReportCommands::runProtocolExport()
{
    return run(ReportKind::Export);
}

ReportDialogData ReportCommands::initialDialogData(ReportKind kind) const
{
    ReportDialogData data;
    data.title = dialogTitle(kind);
    data.projects = m_lists.projects();
    data.tasks = m_lists.tasks();
    // Read once, so both ends of the period come from the same moment.
    const std::int64_t now = appClock().now();
    data.choice.periodFrom = weekBefore(now);
    data.choice.periodTo = now;
    data.choice.protocolPath = m_settings.protocolPath;
    return data;
}

bool ReportCommands::runDialog(ReportDialogData& data)
{
    // Only the dialog itself holds off the timers' work; the boxes and file dialogs that follow
    // do not.
    BusyScope busy(m_busyCount);
    if (!m_dialogs.runReportDialog(data)) {
        return false;
    }
    // The name is filled in from the settings after confirmation, replacing whatever the dialog
    // returned.
    data.choice.userName = m_settings.userName;
    return true;
}

bool ReportCommands::run(ReportKind kind)
{
    ReportDialogData data = initialDialogData(kind);
    if (!runDialog(data)) {
        // Cancelling is the user's decision and not a failure, so it does not report one.
        return true;
    }
    return ReportWriter(m_fileDialogs, m_prompter, m_shell, m_textView).run(kind, data.choice);
}

bool ReportCommands::runChart(ChartData& chart)
{
    // The kind only picks the caption here, and the next line replaces that.
    ReportDialogData data = initialDialogData(ReportKind::Summary);
    data.title = "Диаграмма";
    ProtocolReader store;
    // The order matters: a cancelled dialog skips reading the protocol. False covers both cases,
    // since chart holds nothing to show in either.
    if (!runDialog(data) || !ReportWriter(m_fileDialogs, m_prompter, m_shell, m_textView)
                                 .readStore(data.choice.protocolPath, store)) {
        return false;
    }
    const ReportChoice& choice = data.choice;
    // The chosen times can be any moment of their days, so they are widened to whole days before
    // counting.
    EntryTotals totals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo), choice.projectFilter,
                       choice.taskFilter, UserColumn::Usual);
    totals.add(store, appClock().now());
    // The false result is reported to the user as a period longer than maxDays.
    if (!ChartData::fromTotals(totals, choice, chart)) {
        m_prompter.message("Диаграмма охватывает не больше " + std::to_string(ChartData::maxDays) + " дней",
                           PromptIcon::Warning);
        return false;
    }
    return true;
}

} // namespace zelta
