#include "reports/ReportContent.h"

#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"
#include "reports/LocalTimeCache.h"
#include "reports/ReportSink.h"

#include <algorithm>

namespace {

constexpr size_t chunkSize = 1 << 16;

// Compares project, LF, task of a with the same of b, byte by byte as unsigned values.
int CompareJoined(const CTaskKey& a, const CTaskKey& b)
{
    const size_t common = std::min(a.project.size(), b.project.size());
    if (const int c = a.project.substr(0, common).compare(b.project.substr(0, common)); c != 0) {
        return c;
    }
    if (a.project.size() == b.project.size()) {
        return a.task.compare(b.task);
    }
    // One project begins the other: the LF after the shorter one meets a byte of the longer.
    const auto byteAt = [](const CTaskKey& key, size_t i) -> int {
        if (i < key.project.size()) {
            return static_cast<unsigned char>(key.project[i]);
        }
        if (i == key.project.size()) {
            return '\n';
        }
        i -= key.project.size() + 1;
        return i < key.task.size() ? static_cast<unsigned char>(key.task[i]) : -1;
    };
    for (size_t i = common;; ++i) {
        const int x = byteAt(a, i);
        const int y = byteAt(b, i);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x < 0) {
            return 0;
        }
    }
}

const char* HeaderTitle(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Statistics:
        return "Статистический отчет";
    case ReportKind::Summary:
        return "Итоговый отчет";
    case ReportKind::Export:
        break;
    }
    return "Протокол";
}

const char* ColumnHeader(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Statistics:
        return "\r\nДата;Проекты;Задачи;Время (ч.:м.);\r\n";
    case ReportKind::Summary:
        return "\r\nПроекты;Время (ч.:м.);\r\n";
    case ReportKind::Export:
        break;
    }
    return "\r\nДата начала;Время начала;Действие;Проект;Задача;Пользователь;\r\n\r\n";
}

bool SameDate(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

bool SameDate(std::int64_t a, std::int64_t b)
{
    std::tm partsA{};
    std::tm partsB{};
    return ToLocal(a, partsA) && ToLocal(b, partsB) && SameDate(partsA, partsB);
}

// The project and task filters as name numbers of the store: an empty filter lets every record
// pass, a name the store does not hold lets none.
class CNameFilters
{
public:
    CNameFilters(const CProtoReader& store, const std::string& projectFilter, const std::string& taskFilter)
        : anyProject(projectFilter.empty()), anyTask(taskFilter.empty()),
          projectKnown(store.Names().Find(projectFilter, project)),
          taskKnown(store.Names().Find(taskFilter, task))
    {
    }

    bool Pass(const CPackedRecord& record) const
    {
        return (anyProject || (projectKnown && record.project == project)) &&
               (anyTask || (taskKnown && record.task == task));
    }

    // A change record whose time lies within the bounds and which passes the filters.
    bool Qualifies(const CPackedRecord& record, std::int64_t periodStart, std::int64_t periodEnd) const
    {
        return record.status == Change && record.time <= periodEnd && record.time >= periodStart &&
               Pass(record);
    }

private:
    bool anyProject;
    bool anyTask;
    std::uint32_t project = 0;
    std::uint32_t task = 0;
    bool projectKnown;
    bool taskKnown;
};

// QuoteField, appended in place.
void AppendQuoted(std::string& out, std::string_view text)
{
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '"' || c == ';'; })) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// MinutesText, appended in place.
void AppendMinutes(std::string& out, std::int64_t minutes)
{
    char digits[48];
    char* end = digits + sizeof digits;
    char* at = end;
    const auto put = [&](std::int64_t value) {
        const bool negative = value < 0;
        std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        do {
            *--at = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        if (negative) {
            *--at = '-';
        }
    };
    put(minutes % 60);
    if (minutes >= 60) {
        *--at = ':';
        put(minutes / 60);
    }
    out.append(at, static_cast<size_t>(end - at));
}

// Every name of the store as its cell holds it.
std::vector<std::string> QuotedNames(const CProtoReader& store)
{
    std::vector<std::string> quoted(store.Names().Count());
    for (std::uint32_t id = 0; id < quoted.size(); ++id) {
        AppendQuoted(quoted[id], store.Name(id));
    }
    return quoted;
}

// The rows of one day, appended to out.
void AppendDayRows(std::string& out, std::string_view date, const TaskTotals& table, std::int64_t& daySum)
{
    daySum = 0;
    std::vector<CTaskKey> keys;
    std::vector<std::int64_t> minutes;
    CollectSortedTotals(table, keys, minutes);
    for (size_t i = 0; i < keys.size(); ++i) {
        out += date;
        out += ';';
        AppendQuoted(out, keys[i].project);
        out += ';';
        AppendQuoted(out, keys[i].task);
        out += ';';
        AppendMinutes(out, minutes[i]);
        out += ";\r\n";
        daySum += minutes[i];
    }
}

} // namespace

bool CTaskKeyLess::operator()(const CTaskKey& a, const CTaskKey& b) const
{
    const int c = CompareJoined(a, b);
    if (c != 0) {
        return c < 0;
    }
    // The same joined text split in two places: still two rows.
    return a.project < b.project;
}

std::string MinutesText(std::int64_t minutes)
{
    std::string text;
    if (minutes >= 60) {
        text = std::to_string(minutes / 60);
        text += ':';
    }
    text += std::to_string(minutes % 60);
    return text;
}

std::int64_t PeriodStart(std::int64_t periodFrom)
{
    std::tm parts{};
    if (!ToLocal(periodFrom, parts)) {
        return periodFrom;
    }
    return periodFrom - (parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec);
}

std::int64_t PeriodEnd(std::int64_t periodTo)
{
    std::tm parts{};
    if (!ToLocal(periodTo, parts)) {
        return periodTo;
    }
    return periodTo + ((23 - parts.tm_hour) * 3600 + (59 - parts.tm_min) * 60 + (59 - parts.tm_sec));
}

std::string ReportHeader(ReportKind kind, const CReportChoice& choice, std::int64_t present)
{
    std::string header = DisplayStamp(present);
    header += "\r\n\r\n;";
    header += HeaderTitle(kind);
    header += ";\r\n\r\n;";
    if (SameDate(choice.periodFrom, choice.periodTo)) {
        header += "за ";
        header += DisplayDate(choice.periodFrom);
    } else {
        header += "с ";
        header += DisplayDate(choice.periodFrom);
        header += " по ";
        header += DisplayDate(choice.periodTo);
    }
    header += ";\r\n\r\n";
    header += "Пользователь: ";
    AppendQuoted(header, choice.userName);
    header += ";\r\n";
    if (!choice.projectFilter.empty()) {
        header += "Проект;";
        AppendQuoted(header, choice.projectFilter);
        header += ";\r\n";
    }
    if (!choice.taskFilter.empty()) {
        header += "Задача;";
        AppendQuoted(header, choice.taskFilter);
        header += ";\r\n";
    }
    header += ColumnHeader(kind);
    return header;
}

void CollectSortedTotals(const ProjectTotals& table, std::vector<std::string_view>& keys,
                         std::vector<std::int64_t>& minutes)
{
    keys.clear();
    minutes.clear();
    for (const auto& [key, value] : table) {
        keys.push_back(key);
        minutes.push_back(value);
    }
}

void CollectSortedTotals(const TaskTotals& table, std::vector<CTaskKey>& keys,
                         std::vector<std::int64_t>& minutes)
{
    keys.clear();
    minutes.clear();
    for (const auto& [key, value] : table) {
        keys.push_back(key);
        minutes.push_back(value);
    }
}

std::string FormatProjectTotals(const ProjectTotals& table)
{
    std::vector<std::string_view> keys;
    std::vector<std::int64_t> minutes;
    CollectSortedTotals(table, keys, minutes);
    std::string text;
    std::int64_t sum = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        AppendQuoted(text, keys[i]);
        text += ';';
        AppendMinutes(text, minutes[i]);
        text += ";\r\n";
        sum += minutes[i];
    }
    text += "Итого (";
    text += std::to_string(keys.size());
    text += ");";
    AppendMinutes(text, sum);
    text += ";\r\n";
    return text;
}

std::string FormatDayRows(std::int64_t day, const TaskTotals& table, std::int64_t& daySum)
{
    std::string text;
    AppendDayRows(text, DisplayDate(day), table, daySum);
    return text;
}

bool WriteSummaryBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                      std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter,
                      std::int64_t present)
{
    const CNameFilters filters(store, projectFilter, taskFilter);
    // Minutes by project number first; the table of texts is made once at the end.
    std::vector<std::int64_t> minutes(store.Names().Count(), 0);
    std::vector<bool> seen(store.Names().Count(), false);
    const std::vector<CPackedRecord>& records = store.Packed();
    for (size_t i = 0; i < records.size(); ++i) {
        if (filters.Qualifies(records[i], periodStart, periodEnd)) {
            minutes[records[i].project] += store.EntryMinutes(i, present);
            seen[records[i].project] = true;
        }
    }
    ProjectTotals table;
    for (std::uint32_t id = 0; id < minutes.size(); ++id) {
        if (seen[id]) {
            table.emplace(store.Name(id), minutes[id]);
        }
    }
    return sink.Write(FormatProjectTotals(table));
}

bool WriteStatisticsBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                         std::int64_t periodEnd, const std::string& projectFilter,
                         const std::string& taskFilter, std::int64_t present)
{
    const CNameFilters filters(store, projectFilter, taskFilter);
    const std::vector<std::string> quoted = QuotedNames(store);
    // One day's minutes by project and task number, in record order; summed and put in row order
    // when the day is complete.
    std::vector<std::pair<std::uint64_t, std::int64_t>> dayEntries;
    std::int64_t day = periodStart;
    std::tm dayParts{};
    bool dayKnown = ToLocal(day, dayParts);
    std::int64_t total = 0;
    CLocalTimeCache localTime;
    std::string chunk;
    std::string date;

    const auto projectOf = [](std::uint64_t pair) { return static_cast<std::uint32_t>(pair >> 32); };
    const auto taskOf = [](std::uint64_t pair) { return static_cast<std::uint32_t>(pair); };
    const auto rowOrder = [&](const auto& a, const auto& b) {
        return CTaskKeyLess()(CTaskKey{store.Name(projectOf(a.first)), store.Name(taskOf(a.first))},
                              CTaskKey{store.Name(projectOf(b.first)), store.Name(taskOf(b.first))});
    };
    // Each day's rows join the chunk when the day is complete; the chunk goes out in large pieces.
    const auto closeDay = [&] {
        std::sort(dayEntries.begin(), dayEntries.end(), rowOrder);
        date.clear();
        localTime.AppendDate(day, date);
        for (size_t i = 0; i < dayEntries.size(); ++i) {
            std::int64_t minutes = dayEntries[i].second;
            // The same pair twice is one row (a day of very many pairs is not summed as it goes).
            while (i + 1 < dayEntries.size() && dayEntries[i + 1].first == dayEntries[i].first) {
                minutes += dayEntries[++i].second;
            }
            chunk += date;
            chunk += ';';
            chunk += quoted[projectOf(dayEntries[i].first)];
            chunk += ';';
            chunk += quoted[taskOf(dayEntries[i].first)];
            chunk += ';';
            AppendMinutes(chunk, minutes);
            chunk += ";\r\n";
            total += minutes;
        }
        dayEntries.clear();
        if (chunk.size() < chunkSize) {
            return true;
        }
        const bool written = sink.Write(chunk);
        chunk.clear();
        return written;
    };

    const std::vector<CPackedRecord>& records = store.Packed();
    for (size_t i = 0; i < records.size(); ++i) {
        const CPackedRecord& record = records[i];
        if (!filters.Qualifies(record, periodStart, periodEnd)) {
            continue;
        }
        std::tm parts{};
        const bool known = localTime.Get(record.time, parts);
        if (!known || !dayKnown || !SameDate(parts, dayParts)) {
            if (!dayEntries.empty() && !closeDay()) {
                return false;
            }
            day = record.time;
            dayParts = parts;
            dayKnown = known;
        }
        const std::uint64_t pair = std::uint64_t{record.project} << 32 | record.task;
        const std::int64_t minutes = store.EntryMinutes(i, present);
        // A day holds a handful of pairs; a day of very many is summed by the table instead.
        const auto same = dayEntries.size() > 64
                              ? dayEntries.end()
                              : std::find_if(dayEntries.begin(), dayEntries.end(),
                                             [&](const auto& entry) { return entry.first == pair; });
        if (same != dayEntries.end()) {
            same->second += minutes;
        } else {
            dayEntries.emplace_back(pair, minutes);
        }
    }
    if (!dayEntries.empty() && !closeDay()) {
        return false;
    }
    chunk += "Итого;;;";
    AppendMinutes(chunk, total);
    chunk += ';';
    return sink.Write(chunk);
}

bool WriteExportBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                     std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter)
{
    const CNameFilters filters(store, projectFilter, taskFilter);
    const std::string changeName = StatusName(Change);
    const std::string exitName = StatusName(Exit);
    const std::vector<std::string> quoted = QuotedNames(store);
    CLocalTimeCache localTime;
    std::string chunk;
    chunk.reserve(chunkSize + 1024);
    for (const CPackedRecord& record : store.Packed()) {
        if (record.status == Status || record.time > periodEnd || record.time < periodStart ||
            !filters.Pass(record)) {
            continue;
        }
        // The record's export line, built in place.
        localTime.AppendDateAndTime(record.time, chunk);
        chunk += ';';
        chunk += record.status == Change ? changeName
                 : record.status == Exit ? exitName
                                         : StatusName(record.status);
        chunk += ';';
        chunk += quoted[record.project];
        chunk += ';';
        chunk += quoted[record.task];
        chunk += ';';
        chunk += quoted[record.user];
        chunk += ";\r\n";
        if (chunk.size() >= chunkSize) {
            if (!sink.Write(chunk)) {
                return false;
            }
            chunk.clear();
        }
    }
    return sink.Write(chunk);
}

bool WriteReportContent(ReportKind kind, const CProtoReader& store, const CReportChoice& choice,
                        std::int64_t present, CReportSink& sink)
{
    if (!sink.Write(ReportHeader(kind, choice, present))) {
        return false;
    }
    const std::int64_t periodStart = PeriodStart(choice.periodFrom);
    const std::int64_t periodEnd = PeriodEnd(choice.periodTo);
    switch (kind) {
    case ReportKind::Statistics:
        return WriteStatisticsBody(store, sink, periodStart, periodEnd, choice.projectFilter,
                                   choice.taskFilter, present);
    case ReportKind::Summary:
        return WriteSummaryBody(store, sink, periodStart, periodEnd, choice.projectFilter, choice.taskFilter,
                                present);
    case ReportKind::Export:
        break;
    }
    return WriteExportBody(store, sink, periodStart, periodEnd, choice.projectFilter, choice.taskFilter);
}
