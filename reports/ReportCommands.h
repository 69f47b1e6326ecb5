#pragma once

#include "reports/ReportChoice.h"
#include "reports/ReportDialogData.h"

namespace zelta {

struct ChartData;
class FileDialogs;
class ListStore;
class Prompter;
class ReportDialogRunner;
class Shell;
class TextMessageView;
struct Settings;

// The menu commands of the reports and the export: the report dialog, then the protocol read and
// the output written as the dialog chose. The protocol itself is never written.
class ReportCommands
{
public:
    ReportCommands(const Settings& settings, const ListStore& lists, int& busyCount, Prompter& prompter,
                   ReportDialogRunner& dialogs, FileDialogs& fileDialogs, Shell& shell,
                   TextMessageView& textView)
        : m_settings(settings), m_lists(lists), m_busyCount(busyCount), m_prompter(prompter),
          m_dialogs(dialogs), m_fileDialogs(fileDialogs), m_shell(shell), m_textView(textView)
    {
    }

    // Each is true when the dialog was cancelled, false when the protocol could not be read,
    // otherwise the result of writing the output.
    bool runReport(ReportKind kind);
    bool runProtocolExport();
    // The chart's dialog (the report dialog), then the protocol read and counted as the summary
    // counts it. True when chart then holds the chart to show.
    bool runChart(ChartData& chart);

    // What the dialog opens with: the last seven days up to this moment, the dictionaries and the
    // protocol path setting.
    ReportDialogData initialDialogData(ReportKind kind) const;

private:
    bool run(ReportKind kind);
    bool runDialog(ReportDialogData& data);

    const Settings& m_settings;
    const ListStore& m_lists;
    int& m_busyCount;
    Prompter& m_prompter;
    ReportDialogRunner& m_dialogs;
    FileDialogs& m_fileDialogs;
    Shell& m_shell;
    TextMessageView& m_textView;
};

} // namespace zelta
