#pragma once

#include "platform/AtomicFile.h"
#include "reports/ReportSink.h"

// A report written into a file that replaces the target only once it is complete.
class CAtomicFileSink : public CReportSink
{
public:
    explicit CAtomicFileSink(CAtomicFile& file) : file(file) {}
    bool Write(std::string_view bytes) override { return file.Write(bytes); }

private:
    CAtomicFile& file;
};
