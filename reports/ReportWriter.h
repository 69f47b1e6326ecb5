#pragma once

#include "reports/ReportChoice.h"

#include <string>

class CFileDialogs;
class CPrompter;
class CProtoReader;
class CShell;
class CTextMessageView;

// Everything a report command does once its dialog was confirmed: read the chosen protocol, show
// the lines it refused, put the records in order, ask where to save, write the file and offer to
// open it.
class CReportWriter
{
public:
    CReportWriter(CFileDialogs& fileDialogs, CPrompter& prompter, CShell& shell, CTextMessageView& textView)
        : fileDialogs(fileDialogs), prompter(prompter), shell(shell), textView(textView)
    {
    }

    // False when the protocol could not be read or the output could not be written; a cancelled
    // save dialog counts as success.
    bool Run(ReportKind kind, const CReportChoice& choice);

    // Reads the protocol as the commands do: the refused lines are shown, the records put in order.
    // False, after saying so, when the file cannot be read.
    bool ReadStore(const std::string& path, CProtoReader& store);

    // The producers, for a store already read and compacted.
    bool WriteReport(const CProtoReader& store, const CReportChoice& choice, bool summary);
    bool WriteProtocolExport(const CProtoReader& store, const CReportChoice& choice);

    static std::string InitialFileName(ReportKind kind);

private:
    bool WriteOutput(ReportKind kind, const CProtoReader& store, const CReportChoice& choice);

    CFileDialogs& fileDialogs;
    CPrompter& prompter;
    CShell& shell;
    CTextMessageView& textView;
};
