#pragma once

#include "reports/ReportSink.h"

#include <string>

// Collects a report in memory.
class CStringSink : public CReportSink
{
public:
    bool Write(std::string_view bytes) override
    {
        text.append(bytes);
        return true;
    }

    std::string text;
};
