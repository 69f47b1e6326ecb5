#pragma once

#include "reports/ReportChoice.h"
#include "reports/ReportDlgData.h"

struct CChartData;
class CFileDialogs;
class CPrompter;
class CReportDialogRunner;
class CSettings;
class CShell;
class CTextMessageView;

// The menu commands of the reports and the export: the report dialog, then the protocol read and
// the output written as the dialog chose. The protocol itself is never written.
class CReportCommands
{
public:
    CReportCommands(const CSettings& settings, int& busyCount, CPrompter& prompter,
                    CReportDialogRunner& dialogs, CFileDialogs& fileDialogs, CShell& shell,
                    CTextMessageView& textView)
        : settings(settings), busyCount(busyCount), prompter(prompter), dialogs(dialogs),
          fileDialogs(fileDialogs), shell(shell), textView(textView)
    {
    }

    // Each is true when the dialog was cancelled, false when the protocol could not be read,
    // otherwise the result of writing the output.
    bool RunReport(bool summary);
    bool RunProtocolExport();
    // The chart's dialog (the report dialog), then the protocol read and counted as the summary
    // counts it. True when chart then holds the chart to show.
    bool RunChart(CChartData& chart);

    // What the dialog opens with: the last seven days up to this moment, the dictionaries and the
    // protocol path setting.
    CReportDlgData InitialDialogData(ReportKind kind) const;

private:
    bool Run(ReportKind kind);
    bool RunDialog(CReportDlgData& data);

    const CSettings& settings;
    int& busyCount;
    CPrompter& prompter;
    CReportDialogRunner& dialogs;
    CFileDialogs& fileDialogs;
    CShell& shell;
    CTextMessageView& textView;
};
