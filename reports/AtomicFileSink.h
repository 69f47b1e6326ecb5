#pragma once

#include "platform/AtomicFile.h"
#include "reports/ReportSink.h"

namespace zelta {

// A report written into a file that replaces the target only once it is complete.
class AtomicFileSink : public ReportSink
{
public:
    explicit AtomicFileSink(AtomicFile& file) : m_file(file) {}
    bool write(std::string_view bytes) override { return m_file.write(bytes); }

private:
    AtomicFile& m_file;
};

} // namespace zelta
