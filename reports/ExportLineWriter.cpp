/*
 * Formats a record as one semicolon-separated line straight into the ChunkWriter's buffer: write()
 * reserves the most the line can take, puts the fields in turn and commits the end. The quoted
 * texts are indexed by the record's name numbers and copied as they are, so any quoting must be
 * done beforehand.
 */
#include "reports/ExportLineWriter.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtocolReader.h"
#include "reports/ChunkWriter.h"

namespace zelta {

ExportLineWriter::ExportLineWriter(ChunkWriter& out, UserColumn userColumn)
    : m_out(out), m_userFirst(userColumn == UserColumn::First), m_changeName(statusName(RecordKind::Change)),
      m_exitName(statusName(RecordKind::Exit))
{
}

bool ExportLineWriter::write(const PackedRecord& record, const std::vector<std::string>& quoted)
{
    std::string_view status = m_changeName;
    if (record.status == RecordKind::Exit) {
        status = m_exitName;
    } else if (record.status != RecordKind::Change) {
        // The status is only a view, so this name needs a member to live in until it is copied.
        m_otherName = statusName(record.status);
        status = m_otherName;
    }
    const std::string& project = quoted[record.project];
    const std::string& task = quoted[record.task];
    const std::string& user = quoted[record.user];
    // Either column order adds four separators and three closing bytes, 7 in all, within the 8
    // allowed.
    char* at = m_out.reserve(LocalTimeCache::maxDateAndTime + status.size() + project.size() + task.size() +
                             user.size() + 8);
    if (at == nullptr) {
        return false;
    }
    if (m_userFirst) {
        at = ChunkWriter::put(at, user);
        *at++ = ';';
    }
    at = m_localTime.putDateAndTime(record.time, at);
    *at++ = ';';
    at = ChunkWriter::put(at, status);
    *at++ = ';';
    at = ChunkWriter::put(at, project);
    *at++ = ';';
    at = ChunkWriter::put(at, task);
    if (!m_userFirst) {
        *at++ = ';';
        at = ChunkWriter::put(at, user);
    }
    at = ChunkWriter::put(at, ";\r\n");
    m_out.commit(at);
    return true;
}

} // namespace zelta
