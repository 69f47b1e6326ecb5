#pragma once

#include "cli/ConfiguredDefaults.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class CProtoReader;
struct CProtocolOutcome;
class CReportSink;
struct CReportArguments;

// The protocol path and the user name the program is configured with; asked only when the command
// line leaves one of them out.
using ReportDefaults = CConfiguredDefaults (*)();
CConfiguredDefaults NoReportDefaults();

// zeltactl report, export and chart: the files the program's report commands write, for the same
// choices and the same present moment, on standard output or into a file; over one protocol or
// over several (a team's), each read as a protocol of its own.
class CReportCtl
{
public:
    CReportCtl(std::ostream& out, std::ostream& err, ReportDefaults defaults = NoReportDefaults)
        : out(out), err(err), defaults(defaults)
    {
    }

    // command is "report", "export" or "chart"; returns the process exit code.
    int Run(const std::string& command, const std::vector<std::string>& args);

private:
    // Reads, names the refused lines of, and orders one protocol; false after naming a file that
    // cannot be read.
    bool ReadProtocol(const std::string& path, bool named, CProtoReader& store);
    // Names a file that could not be read, or the refused lines of one that was.
    void Describe(const std::string& path, bool named, const CProtocolOutcome& outcome);
    // Writes what produce makes to --output or standard output; CZeltaCtl::Ok, or WriteFailed
    // after saying why not.
    int Emit(const CReportArguments& arguments, const std::function<bool(CReportSink&)>& produce);

    std::ostream& out;
    std::ostream& err;
    ReportDefaults defaults;
    size_t unreadable = 0;
};
