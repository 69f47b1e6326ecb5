#include "protocol/ProtoReader.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "protocol/LineFormat.h"
#include "protocol/TimeText.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>

bool CProtoReader::Read(const std::string& path, std::string& callerErrors)
{
    callerErrors.clear();
    errors.clear();
    records.clear();
    rejectedLines.clear();
    CLargeBuffer content;
    if (!ReadWholeFile(path, content)) {
        return false;
    }
    CProtoReader secondHalf;
    Parse(std::string_view(content.Data(), content.Size()), secondHalf);
    // The records own their texts now; the file goes before the halves are joined, so the two
    // never take memory at the same time as the whole list.
    content.Release();
    Join(secondHalf);
    callerErrors.swap(errors);
    errors.clear();
    return true;
}

void CProtoReader::ReadContent(std::string_view text, std::string& callerErrors)
{
    records.clear();
    rejectedLines.clear();
    AddContent(text, callerErrors);
}

void CProtoReader::AddContent(std::string_view text, std::string& callerErrors)
{
    callerErrors.clear();
    errors.clear();
    CProtoReader secondHalf;
    Parse(text, secondHalf);
    Join(secondHalf);
    callerErrors.swap(errors);
    errors.clear();
}

void CProtoReader::Parse(std::string_view text, CProtoReader& secondHalf)
{
    // A large protocol is split after a line end in the middle and its second half is parsed on
    // another core. Every CR LF ends a line wherever the walk starts, so the two halves give
    // exactly the lines, records and messages of one walk, in the same order.
    constexpr size_t parallelFrom = 8u << 20;
    const size_t split =
        text.size() >= parallelFrom ? text.find("\r\n", text.size() / 2) : std::string_view::npos;
    if (split == std::string_view::npos) {
        ReadText(text);
        return;
    }
    OnBeginText(text);
    // Running out of memory in either half is passed on to the caller once both have stopped.
    std::exception_ptr failure;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                secondHalf.ReadText(text.substr(split + 2));
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had (process limits, memory): one walk reads the same.
        ReadText(text);
        return;
    }
    try {
        ReadText(text.substr(0, split + 2));
    } catch (...) {
        worker.join();
        throw;
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void CProtoReader::Join(CProtoReader& secondHalf)
{
    records.insert(records.end(), std::make_move_iterator(secondHalf.records.begin()),
                   std::make_move_iterator(secondHalf.records.end()));
    errors += secondHalf.errors;
    rejectedLines.insert(rejectedLines.end(), std::make_move_iterator(secondHalf.rejectedLines.begin()),
                         std::make_move_iterator(secondHalf.rejectedLines.end()));
}

void CProtoReader::OnBeginText(std::string_view text)
{
    records.reserve(records.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    CLargeBuffer::AdviseHugePages(records.data(), records.capacity() * sizeof(CProtoRecord));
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
        records.push_back(std::move(record));
        return;
    }
    errors += parseError;
    errors += " [";
    std::string rebuilt;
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
    const auto byTime = [](const CProtoRecord& a, const CProtoRecord& b) { return a.time < b.time; };
    if (std::is_sorted(records.begin(), records.end(), byTime)) {
        return;
    }
    // Sort small keys instead of the records, then move each record once into place: a stable
    // order without a second copy of the whole list.
    std::vector<std::pair<std::int64_t, std::uint32_t>> keys(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        keys[i] = {records[i].time, static_cast<std::uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end());
    std::vector<bool> placed(records.size(), false);
    for (size_t start = 0; start < records.size(); ++start) {
        if (placed[start]) {
            continue;
        }
        CProtoRecord held = std::move(records[start]);
        size_t at = start;
        while (keys[at].second != start) {
            const size_t from = keys[at].second;
            records[at] = std::move(records[from]);
            placed[at] = true;
            at = from;
        }
        records[at] = std::move(held);
        placed[at] = true;
    }
}

bool CProtoReader::Compact(bool closeOpenRun, const std::string& userName)
{
    SortByTime();
    bool result = true;
    if (closeOpenRun && !records.empty() && records.back().status != Exit) {
        records.emplace_back(records.back().time, userName, std::string(), std::string(), Exit);
        result = false;
    }
    std::erase_if(records, [](const CProtoRecord& r) { return r.status == Status; });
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
    std::string chunk;
    bool written = true;
    for (const CProtoRecord& record : records) {
        record.AppendLine(chunk, true);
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
    std::copy_if(records.begin(), records.end(), std::back_inserter(list),
                 [](const CProtoRecord& r) { return r.status != Status; });
}

void CProtoReader::TakeRecords(const std::vector<CProtoRecord>& list)
{
    records = list;
    SortByTime();
    const std::int64_t now = AppClock().Now();
    if (!records.empty() && records.back().time < now) {
        records.emplace_back(now, std::string(), std::string(), std::string(), Status);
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
