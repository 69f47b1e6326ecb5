#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <string>

namespace zelta {

class FileDialogs;
class Prompter;
class ProtocolReader;
class Shell;
class TextMessageView;
class WorkbookMaker;

// Everything a report command does once its dialog was confirmed: read the chosen protocol, show
// the lines it refused, put the records in order, ask where to save, write the file and offer to
// open it.
class ReportWriter
{
public:
    ReportWriter(FileDialogs& fileDialogs, Prompter& prompter, Shell& shell, TextMessageView& textView)
        : m_fileDialogs(fileDialogs), m_prompter(prompter), m_shell(shell), m_textView(textView)
    {
    }

    // False when the protocol could not be read or the output could not be written; a cancelled
    // save dialog counts as success.
    bool run(ReportKind kind, const ReportChoice& choice);

    // Reads the protocol as the commands do: the refused lines are shown, the records put in order.
    // False, after saying so, when the file cannot be read.
    bool readStore(const std::string& path, ProtocolReader& store);

    // The producers, for a store already read and compacted.
    bool writeReport(const ProtocolReader& store, const ReportChoice& choice, bool summary);
    bool writeProtocolExport(const ProtocolReader& store, const ReportChoice& choice);

    static std::string initialFileName(ReportKind kind);

private:
    bool writeOutput(ReportKind kind, const ProtocolReader& store, const ReportChoice& choice);
    // The same report as a workbook, when the chosen name ends in .xlsx.
    bool writeWorkbook(WorkbookMaker& workbooks, const std::string& path, ReportKind kind,
                       const ProtocolReader& store, const ReportChoice& choice, std::int64_t present);
    void offerToOpen(const std::string& path);

    FileDialogs& m_fileDialogs;
    Prompter& m_prompter;
    Shell& m_shell;
    TextMessageView& m_textView;
};

} // namespace zelta
