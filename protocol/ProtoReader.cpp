#include "protocol/ProtoReader.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "protocol/LineFormat.h"
#include "protocol/LocalDayCache.h"
#include "protocol/TimeText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <unordered_map>

bool CProtoReader::Read(const std::string& path, std::string& callerErrors)
{
    callerErrors.clear();
    errors.clear();
    records.clear();
    names.Clear();
    rejectedLines.clear();
    CLargeBuffer content;
    if (!ReadWholeFile(path, content)) {
        return false;
    }
    ReadText(std::string_view(content.Data(), content.Size()));
    callerErrors.swap(errors);
    errors.clear();
    return true;
}

void CProtoReader::ReadContent(std::string_view text, std::string& callerErrors)
{
    records.clear();
    names.Clear();
    rejectedLines.clear();
    AddContent(text, callerErrors);
}

void CProtoReader::AddContent(std::string_view text, std::string& callerErrors)
{
    callerErrors.clear();
    errors.clear();
    ReadText(text);
    callerErrors.swap(errors);
    errors.clear();
}

void CProtoReader::OnBeginText(std::string_view text)
{
    plainLine.Reset();
    plainRun.Reset();
    // No record takes fewer than 18 bytes of text ("1;200501101000;;;;"), so
    // this many never need the records moved; counting the lines would cost a pass over the text,
    // and the pages the records do not fill are never touched.
    const size_t capacity = records.capacity();
    records.reserve(records.size() + text.size() / 18 + 1);
    if (records.capacity() != capacity) {
        // Filled page by page, a million records cost thousands of page faults.
        CLargeBuffer::AdviseHugePages(records.data(), records.capacity() * sizeof(CPackedRecord));
    }
}

size_t CProtoReader::TakeLines(std::string_view text, size_t position)
{
    return plainRun.Take(text, position, names, records);
}

bool CProtoReader::TakeWholeLine(std::string_view line)
{
    if (!plainLine.Scan(line)) {
        return false;
    }
    records.push_back(CPackedRecord{plainLine.time, names.Intern(plainLine.names[0], nameHints[0]),
                                    names.Intern(plainLine.names[1], nameHints[1]),
                                    names.Intern(plainLine.names[2], nameHints[2]), plainLine.status});
    return true;
}

void CProtoReader::Add(const CProtoRecord& record)
{
    records.push_back(CPackedRecord{record.time, names.Intern(record.user), names.Intern(record.project),
                                    names.Intern(record.task), record.status});
}

CProtoRecord CProtoReader::Record(size_t index) const
{
    const CPackedRecord& r = records[index];
    return CProtoRecord(r.time, std::string(names.Name(r.user)), std::string(names.Name(r.project)),
                        std::string(names.Name(r.task)), r.status);
}

std::vector<CProtoRecord> CProtoReader::Records() const
{
    std::vector<CProtoRecord> list;
    list.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        list.push_back(Record(i));
    }
    return list;
}

void CProtoReader::OnFields(std::vector<std::string>& fields, const std::string& splitError)
{
    if (!splitError.empty()) {
        errors += splitError;
        errors += "\r\n";
    }
    CProtoRecord record;
    std::string parseError;
    if (record.Parse(std::move(fields), parseError)) {
        Add(record);
        return;
    }
    errors += parseError;
    errors += " [";
    std::string rebuilt;
    // Parse moves from fields only when it succeeds.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    for (const std::string& field : fields) {
        AppendQuoted(rebuilt, field);
        rebuilt += ';';
    }
    errors += ShownLine(rebuilt);
    errors += "]\r\n";
    rejectedLines.emplace_back(CurrentLine());
}

void CProtoReader::OnSpoiledLine(std::string_view line)
{
    errors += "неверный формат строки: в строке нулевой байт [";
    errors += ShownLine(line);
    errors += "]\r\n";
    rejectedLines.emplace_back(line);
}

bool CProtoReader::ContinuesLine(std::string_view line, std::string_view piece, std::string_view joined) const
{
    return !ReadsAsRecord(piece, false) && (!ReadsAsRecord(line, false) || ReadsAsRecord(joined, true));
}

bool CProtoReader::ReadsAsRecord(std::string_view text, bool nothingBeyond)
{
    if (text.find('\0') != std::string_view::npos) {
        return false;
    }
    std::vector<std::string> fields;
    std::string error;
    CProtoRecord record;
    return SplitFields(text, fields, error) && (!nothingBeyond || fields.size() == 5) &&
           record.Parse(std::move(fields), error);
}

void CProtoReader::SortByTime()
{
    // A protocol is nearly in order (a line now and then out of place after a clock change), and
    // moving those few into place costs less than any general sort; a budget of moves keeps a
    // file in disorder from taking quadratic time, the stable sort takes over then.
    size_t budget = records.size() * 4;
    for (size_t i = 1; i < records.size(); ++i) {
        if (records[i].time >= records[i - 1].time) {
            continue;
        }
        const CPackedRecord moving = records[i];
        size_t at = i;
        while (at > 0 && records[at - 1].time > moving.time && budget > 0) {
            records[at] = records[at - 1];
            --at;
            --budget;
        }
        records[at] = moving;
        if (budget == 0) {
            std::stable_sort(records.begin(), records.end(),
                             [](const CPackedRecord& a, const CPackedRecord& b) { return a.time < b.time; });
            return;
        }
    }
}

bool CProtoReader::Compact(bool closeOpenRun, const std::string& userName)
{
    SortByTime();
    bool result = true;
    if (closeOpenRun && !records.empty() && records.back().status != Exit) {
        records.push_back(CPackedRecord{records.back().time, names.Intern(userName), 0, 0, Exit});
        result = false;
    }
    std::erase_if(records, [](const CPackedRecord& r) { return r.status == Status; });
    return result;
}

bool CProtoReader::SaveRejectedLines(const std::string& path)
{
    if (rejectedLines.empty()) {
        return true;
    }
    // A rewrite killed after this step runs again over the same lines: each line already in the
    // side file stands for one of them, so the side file never holds a line twice over.
    const std::string sidePath = RejectedPath(path);
    std::string existing;
    ReadWholeFile(sidePath, existing);
    std::unordered_map<std::string_view, size_t> kept;
    for (size_t start = 0; start < existing.size();) {
        size_t end = existing.find("\r\n", start);
        end = end == std::string::npos ? existing.size() : end;
        ++kept[std::string_view(existing).substr(start, end - start)];
        start = end + 2;
    }
    std::string text;
    for (const std::string& line : rejectedLines) {
        const auto found = kept.find(line);
        if (found != kept.end() && found->second > 0) {
            --found->second;
            continue;
        }
        text += line;
        text += "\r\n";
    }
    if (!text.empty() && AppendToSideFile(sidePath, text, path) != AppendResult::Written) {
        failedPath = sidePath;
        failedError = errno;
        return false;
    }
    rejectedLines.clear();
    return true;
}

bool CProtoReader::Write(const std::string& path, std::string& callerErrors)
{
    callerErrors.clear();
    failedPath = path;
    failedError = 0;
    folderSynced = true;
    // The protocol is checked (a regular file that may be written) before anything is kept aside.
    CAtomicFile file;
    if (!file.Open(path)) {
        failedError = file.Error();
        return false;
    }
    if (!SaveRejectedLines(path)) {
        return false;
    }
    // Each name is quoted once, with the semicolon after it; a line is then its status, its stamp
    // and three quoted names. The stamp's date is composed once a day.
    std::vector<std::string> quoted(names.Count());
    for (std::uint32_t id = 0; id < names.Count(); ++id) {
        AppendQuoted(quoted[id], names.Name(id));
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
    for (const CPackedRecord& record : records) {
        if (record.time >= dayStart && record.time < dayEnd && record.status >= 0 && record.status <= 9) {
            const auto offset = static_cast<int>(record.time - dayStart);
            const int hour = offset / 3600;
            const int minute = offset / 60 % 60;
            head[0] = static_cast<char>('0' + record.status);
            head[10] = static_cast<char>('0' + hour / 10);
            head[11] = static_cast<char>('0' + hour % 10);
            head[12] = static_cast<char>('0' + minute / 10);
            head[13] = static_cast<char>('0' + minute % 10);
            chunk.append(head, sizeof head);
        } else {
            chunk += std::to_string(record.status);
            chunk += ';';
            if (ToLocalDay(record.time, parts, dayStart, dayEnd)) {
                // A day without an offset change (a span that is not empty) reads as its start
                // plus the time of day.
                const size_t at = chunk.size();
                AppendStampText(chunk, parts);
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
            written = written && file.Write(chunk);
            chunk.clear();
        }
    }
    if (!written || !file.Write(chunk) || !file.Commit()) {
        failedPath = path;
        failedError = file.Error();
        return false;
    }
    failedPath.clear();
    folderSynced = file.FolderSynced();
    failedError = folderSynced ? 0 : file.Error();
    return true;
}

void CProtoReader::CopyWithoutStatus(std::vector<CProtoRecord>& list)
{
    SortByTime();
    list.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].status != Status) {
            list.push_back(Record(i));
        }
    }
}

void CProtoReader::TakeRecords(const std::vector<CProtoRecord>& list)
{
    records.clear();
    names.Clear();
    records.reserve(list.size() + 1);
    for (const CProtoRecord& record : list) {
        Add(record);
    }
    SortByTime();
    const std::int64_t now = AppClock().Now();
    if (!records.empty() && records.back().time < now) {
        records.push_back(CPackedRecord{now, 0, 0, 0, Status});
    }
}

bool CProtoReader::LastRecordBeforeToday() const
{
    if (records.empty()) {
        return false;
    }
    std::tm last{};
    std::tm today{};
    if (!ToLocal(records.back().time, last) || !ToLocal(AppClock().Now(), today)) {
        return false;
    }
    return std::tie(last.tm_year, last.tm_mon, last.tm_mday) <
           std::tie(today.tm_year, today.tm_mon, today.tm_mday);
}

std::int64_t CProtoReader::EntryMinutes(size_t index) const
{
    return EntryMinutes(index, AppClock().Now());
}

std::int64_t CProtoReader::EntryMinutes(size_t index, std::int64_t now) const
{
    if (index >= records.size() || records[index].status != Change) {
        return 0;
    }
    std::int64_t end = now;
    for (size_t next = index + 1; next < records.size(); ++next) {
        if (records[next].status != Status) {
            end = records[next].time;
            if (end == 0) {
                return 0;
            }
            break;
        }
    }
    return (end - records[index].time) / 60 + 1;
}
