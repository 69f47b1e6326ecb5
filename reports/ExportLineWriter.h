#pragma once

#include "reports/LocalTimeCache.h"
#include "reports/ReportOptions.h"

#include <string>
#include <vector>

namespace zelta {

class ChunkWriter;
struct PackedRecord;

// The export's lines of one or more stores, written straight into the chunks: date, time, action,
// project, task, then the user, or the user first when the export is by user.
class ExportLineWriter
{
public:
    ExportLineWriter(ChunkWriter& out, UserColumn userColumn);

    // quoted holds every name of the record's store as its cell holds it. False when the sink
    // refused a write.
    bool write(const PackedRecord& record, const std::vector<std::string>& quoted);

private:
    ChunkWriter& m_out;
    bool m_userFirst;
    const std::string m_changeName;
    const std::string m_exitName;
    std::string m_otherName;
    LocalTimeCache m_localTime;
};

} // namespace zelta
