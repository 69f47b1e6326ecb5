#include "reports/ExportLineWriter.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtoReader.h"
#include "reports/ChunkWriter.h"

CExportLineWriter::CExportLineWriter(CChunkWriter& out, bool userFirst)
    : out(out), userFirst(userFirst), changeName(StatusName(Change)), exitName(StatusName(Exit))
{
}

bool CExportLineWriter::Write(const CPackedRecord& record, const std::vector<std::string>& quoted)
{
    std::string_view status = changeName;
    if (record.status == Exit) {
        status = exitName;
    } else if (record.status != Change) {
        otherName = StatusName(record.status);
        status = otherName;
    }
    const std::string& project = quoted[record.project];
    const std::string& task = quoted[record.task];
    const std::string& user = quoted[record.user];
    char* at = out.Reserve(CLocalTimeCache::maxDateAndTime + status.size() + project.size() + task.size() +
                           user.size() + 8);
    if (at == nullptr) {
        return false;
    }
    if (userFirst) {
        at = CChunkWriter::Put(at, user);
        *at++ = ';';
    }
    at = localTime.PutDateAndTime(record.time, at);
    *at++ = ';';
    at = CChunkWriter::Put(at, status);
    *at++ = ';';
    at = CChunkWriter::Put(at, project);
    *at++ = ';';
    at = CChunkWriter::Put(at, task);
    if (!userFirst) {
        *at++ = ';';
        at = CChunkWriter::Put(at, user);
    }
    at = CChunkWriter::Put(at, ";\r\n");
    out.Commit(at);
    return true;
}
