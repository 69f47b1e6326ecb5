#include "protocol/ProtocolReader.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "platform/SideFileUpdate.h"
#include "protocol/JoinedRecord.h"
#include "protocol/LineFormat.h"
#include "protocol/LocalDayCache.h"
#include "protocol/TimeText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace zelta {

bool ProtocolReader::read(const std::string& path, std::string& callerErrors)
{
    callerErrors.clear();
    m_errors.clear();
    m_records.clear();
    m_names.clear();
    m_rejectedLines.clear();
    m_changedLines = 0;
    LargeBuffer content;
    if (!readWholeFile(path, content)) {
        return false;
    }
    readText(std::string_view(content.data(), content.size()));
    callerErrors.swap(m_errors);
    m_errors.clear();
    return true;
}

void ProtocolReader::readContent(std::string_view text, std::string& callerErrors)
{
    m_records.clear();
    m_names.clear();
    m_rejectedLines.clear();
    m_changedLines = 0;
    addContent(text, callerErrors);
}

void ProtocolReader::addContent(std::string_view text, std::string& callerErrors)
{
    callerErrors.clear();
    m_errors.clear();
    readText(text);
    callerErrors.swap(m_errors);
    m_errors.clear();
}

void ProtocolReader::onBeginText(std::string_view text)
{
    m_plainLine.reset();
    m_plainRun.reset();
    // No record takes fewer than 18 bytes of text ("1;200501101000;;;;"), so
    // this many never need the records moved; counting the lines would cost a pass over the text,
    // and the pages the records do not fill are never touched.
    const size_t capacity = m_records.capacity();
    m_records.reserve(m_records.size() + text.size() / 18 + 1);
    if (m_records.capacity() != capacity) {
        // Filled page by page, a million records cost thousands of page faults.
        LargeBuffer::adviseHugePages(m_records.data(), m_records.capacity() * sizeof(PackedRecord));
    }
}

size_t ProtocolReader::takeLines(std::string_view text, size_t position)
{
    return m_plainRun.take(text, position, m_names, m_records);
}

bool ProtocolReader::takeWholeLine(std::string_view line)
{
    if (!m_plainLine.scan(line)) {
        return false;
    }
    m_records.push_back(PackedRecord{m_plainLine.time(), m_names.intern(m_plainLine.name(0), m_nameHints[0]),
                                     m_names.intern(m_plainLine.name(1), m_nameHints[1]),
                                     m_names.intern(m_plainLine.name(2), m_nameHints[2]),
                                     m_plainLine.status()});
    return true;
}

void ProtocolReader::add(const ProtocolRecord& record)
{
    m_records.push_back(PackedRecord{record.time, m_names.intern(record.user), m_names.intern(record.project),
                                     m_names.intern(record.task), record.status});
}

ProtocolRecord ProtocolReader::record(size_t index) const
{
    const PackedRecord& r = m_records[index];
    return ProtocolRecord(r.time, std::string(m_names.name(r.user)), std::string(m_names.name(r.project)),
                          std::string(m_names.name(r.task)), r.status);
}

std::vector<ProtocolRecord> ProtocolReader::records() const
{
    std::vector<ProtocolRecord> list;
    list.reserve(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i) {
        list.push_back(record(i));
    }
    return list;
}

void ProtocolReader::onFields(std::vector<std::string>& fields, const std::string& splitError)
{
    if (!splitError.empty()) {
        m_errors += splitError;
        m_errors += "\r\n";
    }
    ProtocolRecord record;
    std::string parseError;
    if (record.parse(std::move(fields), parseError)) {
        add(record);
        const std::string_view line = currentLine();
        if (!record.writesBack(line)) {
            // Read as the format reads it, but the rewrite would lose what it left out.
            m_errors += "строка прочитана не дословно: при перезаписи она станет [";
            m_errors += shownLine(record.toLine(LineEnd::None));
            m_errors += "], исходная строка сохраняется в файле отклоненных строк [";
            m_errors += shownLine(line);
            m_errors += "]\r\n";
            m_rejectedLines.emplace_back(line);
            ++m_changedLines;
        }
        return;
    }
    m_errors += parseError;
    m_errors += " [";
    std::string rebuilt;
    // parse() moves from fields only when it succeeds.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    for (const std::string& field : fields) {
        appendQuoted(rebuilt, field);
        rebuilt += ';';
    }
    m_errors += shownLine(rebuilt);
    m_errors += "]\r\n";
    m_rejectedLines.emplace_back(currentLine());
}

void ProtocolReader::onSpoiledLine(std::string_view line)
{
    m_errors += "неверный формат строки: в строке нулевой байт [";
    m_errors += shownLine(line);
    m_errors += "]\r\n";
    m_rejectedLines.emplace_back(line);
}

size_t ProtocolReader::joinedLength(std::string_view text) const
{
    if (!beginsLikeRecord(text)) {
        return 0;
    }
    const size_t length = joinedRecordLength(text);
    if (length == 0) {
        return 0;
    }
    const std::string_view joined = trimLine(text.substr(0, length));
    std::vector<std::string> fields;
    std::string error;
    ProtocolRecord record;
    return splitFields(joined, fields, error) && record.parse(std::move(fields), error) &&
                   record.writesBack(joined)
               ? length
               : 0;
}

void ProtocolReader::sortByTime()
{
    // A protocol is nearly in order (a line now and then out of place after a clock change), and
    // moving those few into place costs less than any general sort; a budget of moves keeps a
    // file in disorder from taking quadratic time, the stable sort takes over then.
    size_t budget = m_records.size() * 4;
    for (size_t i = 1; i < m_records.size(); ++i) {
        if (m_records[i].time >= m_records[i - 1].time) {
            continue;
        }
        const PackedRecord moving = m_records[i];
        size_t at = i;
        while (at > 0 && m_records[at - 1].time > moving.time && budget > 0) {
            m_records[at] = m_records[at - 1];
            --at;
            --budget;
        }
        m_records[at] = moving;
        if (budget == 0) {
            std::stable_sort(m_records.begin(), m_records.end(),
                             [](const PackedRecord& a, const PackedRecord& b) { return a.time < b.time; });
            return;
        }
    }
}

bool ProtocolReader::compact(OpenRun openRun, const std::string& userName)
{
    sortByTime();
    bool result = true;
    if (openRun == OpenRun::Close && !m_records.empty() && m_records.back().status != RecordKind::Exit) {
        m_records.push_back(
            PackedRecord{m_records.back().time, m_names.intern(userName), 0, 0, RecordKind::Exit});
        result = false;
    }
    std::erase_if(m_records, [](const PackedRecord& r) { return r.status == RecordKind::Status; });
    return result;
}

bool ProtocolReader::saveRejectedLines(SideFileUpdate& side, const std::string& newFileIdentity)
{
    std::string text;
    for (const std::string& line : m_rejectedLines) {
        text += line;
        text += "\r\n";
    }
    if (!side.prepare(text, newFileIdentity)) {
        m_failedPath = side.failedPath();
        m_failedError = side.error();
        return false;
    }
    return true;
}

bool ProtocolReader::write(const std::string& path, std::string& callerErrors)
{
    callerErrors.clear();
    m_failedPath = path;
    m_failedError = 0;
    m_folderSynced = true;
    // The protocol is checked (a regular file that may be written) before anything is kept aside.
    AtomicFile file;
    if (!file.open(path)) {
        m_failedError = file.error();
        return false;
    }
    SideFileUpdate side(rejectedPath(path), path);
    if (!saveRejectedLines(side, file.identity())) {
        return false;
    }
    // Each name is quoted once, with the semicolon after it; a line is then its status, its stamp
    // and three quoted names. The stamp's date is composed once a day.
    std::vector<std::string> quoted(m_names.count());
    for (std::uint32_t id = 0; id < m_names.count(); ++id) {
        appendQuoted(quoted[id], m_names.name(id));
        quoted[id] += ';';
    }
    std::string chunk;
    bool written = true;
    chunk.reserve((1 << 16) + 1024);
    std::tm parts{};
    std::int64_t dayStart = 1;
    std::int64_t dayEnd = 0;
    // The line's start, status to the semicolon after the stamp, while the day is known.
    char head[15] = {'0', ';', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', ';'};
    // The names of the last record, quoted, with the line end: most records repeat them.
    std::string tail;
    std::uint32_t tailIds[3] = {0, 0, 0};
    bool tailKnown = false;
    for (const PackedRecord& record : m_records) {
        if (record.time >= dayStart && record.time < dayEnd && recordKindNumber(record.status) >= 0 &&
            recordKindNumber(record.status) <= 9) {
            const auto offset = static_cast<int>(record.time - dayStart);
            const int hour = offset / 3600;
            const int minute = offset / 60 % 60;
            head[0] = static_cast<char>('0' + recordKindNumber(record.status));
            head[10] = static_cast<char>('0' + hour / 10);
            head[11] = static_cast<char>('0' + hour % 10);
            head[12] = static_cast<char>('0' + minute / 10);
            head[13] = static_cast<char>('0' + minute % 10);
            chunk.append(head, sizeof head);
        } else {
            chunk += std::to_string(recordKindNumber(record.status));
            chunk += ';';
            if (toLocalDay(record.time, parts, dayStart, dayEnd)) {
                // A day without an offset change (a span that is not empty) reads as its start
                // plus the time of day.
                const size_t at = chunk.size();
                appendStampText(chunk, parts);
                if (chunk.size() - at == 12) {
                    chunk.copy(head + 2, 8, at);
                } else {
                    dayEnd = dayStart;
                }
            }
            chunk += ';';
        }
        if (!tailKnown || record.user != tailIds[0] || record.project != tailIds[1] ||
            record.task != tailIds[2]) {
            tailKnown = true;
            tailIds[0] = record.user;
            tailIds[1] = record.project;
            tailIds[2] = record.task;
            tail = quoted[record.user];
            tail += quoted[record.project];
            tail += quoted[record.task];
            tail += "\r\n";
        }
        chunk += tail;
        if (chunk.size() >= (1 << 16)) {
            written = written && file.write(chunk);
            chunk.clear();
        }
    }
    if (!written || !file.write(chunk) || !file.commit()) {
        m_failedPath = path;
        m_failedError = file.error();
        return false;
    }
    // The protocol no longer holds the refused lines; a side file that cannot take them now has
    // them waiting beside it for the next rewrite.
    if (!side.commit()) {
        m_failedPath = side.failedPath();
        m_failedError = side.error();
        return false;
    }
    m_rejectedLines.clear();
    m_failedPath.clear();
    m_folderSynced = file.folderSynced();
    m_failedError = m_folderSynced ? 0 : file.error();
    return true;
}

void ProtocolReader::copyWithoutStatus(std::vector<ProtocolRecord>& list)
{
    sortByTime();
    list.clear();
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].status != RecordKind::Status) {
            list.push_back(record(i));
        }
    }
}

void ProtocolReader::takeRecords(const std::vector<ProtocolRecord>& list)
{
    m_records.clear();
    m_names.clear();
    m_records.reserve(list.size() + 1);
    for (const ProtocolRecord& record : list) {
        add(record);
    }
    sortByTime();
    const std::int64_t now = appClock().now();
    if (!m_records.empty() && m_records.back().time < now) {
        m_records.push_back(PackedRecord{now, 0, 0, 0, RecordKind::Status});
    }
}

bool ProtocolReader::lastRecordBeforeToday() const
{
    if (m_records.empty()) {
        return false;
    }
    std::tm last{};
    std::tm today{};
    if (!toLocal(m_records.back().time, last) || !toLocal(appClock().now(), today)) {
        return false;
    }
    return std::tie(last.tm_year, last.tm_mon, last.tm_mday) <
           std::tie(today.tm_year, today.tm_mon, today.tm_mday);
}

std::int64_t ProtocolReader::entryMinutes(size_t index) const
{
    return entryMinutes(index, appClock().now());
}

std::int64_t ProtocolReader::entryMinutes(size_t index, std::int64_t now) const
{
    if (index >= m_records.size() || m_records[index].status != RecordKind::Change) {
        return 0;
    }
    std::int64_t end = now;
    for (size_t next = index + 1; next < m_records.size(); ++next) {
        if (m_records[next].status != RecordKind::Status) {
            end = m_records[next].time;
            if (end == 0) {
                return 0;
            }
            break;
        }
    }
    return (end - m_records[index].time) / 60 + 1;
}

} // namespace zelta
