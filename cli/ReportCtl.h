#pragma once

#include "cli/ConfiguredDefaults.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace zelta {

class ProtocolReader;
struct ProtocolOutcome;
class ReportSink;
class TableSink;
struct ReportArguments;

// The protocol path and the user name the program is configured with; asked only when the command
// line leaves one of them out.
using ReportDefaults = ConfiguredDefaults (*)();
ConfiguredDefaults noReportDefaults();

// zeltactl report, export and chart: the files the program's report commands write, for the same
// choices and the same present moment, on standard output or into a file; over one protocol or
// over several (a team's), each read as a protocol of its own.
class ReportCtl
{
public:
    ReportCtl(std::ostream& out, std::ostream& err, ReportDefaults defaults = noReportDefaults)
        : m_out(out), m_err(err), m_defaults(defaults)
    {
    }

    // command is "report", "export" or "chart"; returns the process exit code.
    int run(const std::string& command, const std::vector<std::string>& args);

private:
    // Reads, names the refused lines of, and orders one protocol; false after naming a file that
    // cannot be read.
    bool readProtocol(const std::string& path, bool named, ProtocolReader& store);
    // Names a file that could not be read, or the refused lines of one that was.
    void describe(const std::string& path, bool named, const ProtocolOutcome& outcome);
    // Writes what produce makes to --output or standard output; ZeltaCtl::Ok, or WriteFailed
    // after saying why not.
    int emit(const ReportArguments& arguments, const std::function<bool(ReportSink&)>& produce);
    // The same for a workbook, which goes to a file only.
    int emitWorkbook(const std::string& path, const std::function<bool(TableSink&)>& produce);

    std::ostream& m_out;
    std::ostream& m_err;
    ReportDefaults m_defaults;
    size_t m_unreadable = 0;
};

} // namespace zelta
