#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Fills in the protocol path and the user name the program is configured with; false when there
// is no configuration to take them from.
using ReportDefaults = bool (*)(std::string& protoPath, std::string& userName);
bool NoReportDefaults(std::string& protoPath, std::string& userName);

// zeltactl report and zeltactl export: the files the program's report commands write, for the
// same choices and the same present moment, on standard output or into a file.
class CReportCtl
{
public:
    CReportCtl(std::ostream& out, std::ostream& err, ReportDefaults defaults = NoReportDefaults)
        : out(out), err(err), defaults(defaults)
    {
    }

    // command is "report" or "export"; returns the process exit code.
    int Run(const std::string& command, const std::vector<std::string>& args);

private:
    int WrongUsage(const std::string& message);

    std::ostream& out;
    std::ostream& err;
    ReportDefaults defaults;
};
