#pragma once

namespace zelta {

struct ReportDialogData;

// Runs the report dialog of the statistical and summary reports and of the protocol export.
// True when it ended with OK; the data is then what the user confirmed; otherwise it may hold
// anything.
class ReportDialogRunner
{
public:
    virtual ~ReportDialogRunner() = default;

    virtual bool runReportDialog(ReportDialogData& data) = 0;
};

} // namespace zelta
