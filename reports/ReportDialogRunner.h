#pragma once

struct CReportDlgData;

// Runs the report dialog of the statistical and summary reports and of the protocol export.
// True when it ended with OK; the data is then what the user confirmed; otherwise it may hold
// anything.
class CReportDialogRunner
{
public:
    virtual ~CReportDialogRunner() = default;

    virtual bool RunReportDialog(CReportDlgData& data) = 0;
};
