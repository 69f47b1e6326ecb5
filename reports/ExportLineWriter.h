#pragma once

#include "reports/LocalTimeCache.h"

#include <string>
#include <vector>

class CChunkWriter;
struct CPackedRecord;

// The export's lines of one or more stores, written straight into the chunks: date, time, action,
// project, task, then the user, or the user first when the export is by user.
class CExportLineWriter
{
public:
    CExportLineWriter(CChunkWriter& out, bool userFirst);

    // quoted holds every name of the record's store as its cell holds it. False when the sink
    // refused a write.
    bool Write(const CPackedRecord& record, const std::vector<std::string>& quoted);

private:
    CChunkWriter& out;
    bool userFirst;
    const std::string changeName;
    const std::string exitName;
    std::string otherName;
    CLocalTimeCache localTime;
};
