#pragma once

#include "reports/ReportSink.h"

#include <string>

namespace zelta {

// Collects a report in memory.
class StringSink : public ReportSink
{
public:
    bool write(std::string_view bytes) override
    {
        text.append(bytes);
        return true;
    }

    std::string text;
};

} // namespace zelta
