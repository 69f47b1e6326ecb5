#include "reports/ReportContent.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"
#include "reports/ChunkWriter.h"
#include "reports/EntryTotals.h"
#include "reports/ExportLineWriter.h"
#include "reports/ReportSink.h"
#include "reports/TotalsReport.h"

#include <algorithm>

namespace {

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

const char* ColumnHeader(ReportKind kind, bool byUser)
{
    if (byUser) {
        switch (kind) {
        case ReportKind::Statistics:
            return "\r\nПользователь;Дата;Проекты;Задачи;Время (ч.:м.);\r\n";
        case ReportKind::Summary:
            return "\r\nПользователь;Проекты;Время (ч.:м.);\r\n";
        case ReportKind::Export:
            break;
        }
        return "\r\nПользователь;Дата начала;Время начала;Действие;Проект;Задача;\r\n\r\n";
    }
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

// Every name of the store as its cell holds it.
std::vector<std::string> QuotedNames(const CProtoReader& store)
{
    std::vector<std::string> quoted(store.Names().Count());
    for (std::uint32_t id = 0; id < quoted.size(); ++id) {
        AppendQuoted(quoted[id], store.Name(id));
    }
    return quoted;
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

char* PutMinutes(char* out, std::int64_t minutes)
{
    // Most totals are shorter than a hundred hours.
    if (minutes >= 0 && minutes < 6000) {
        const auto value = static_cast<unsigned>(minutes);
        const unsigned hours = value / 60;
        const unsigned rest = value % 60;
        if (hours > 0) {
            if (hours >= 10) {
                *out++ = static_cast<char>('0' + hours / 10);
            }
            *out++ = static_cast<char>('0' + hours % 10);
            *out++ = ':';
        }
        if (rest >= 10) {
            *out++ = static_cast<char>('0' + rest / 10);
        }
        *out++ = static_cast<char>('0' + rest % 10);
        return out;
    }
    char digits[maxMinutesText];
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
    while (at != end) {
        *out++ = *at++;
    }
    return out;
}

void AppendMinutes(std::string& out, std::int64_t minutes)
{
    char text[maxMinutesText];
    out.append(text, PutMinutes(text, minutes));
}

std::int64_t StartOfPeriod(std::int64_t periodFrom)
{
    std::tm parts{};
    if (!ToLocal(periodFrom, parts)) {
        return periodFrom;
    }
    return periodFrom - (parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec);
}

std::int64_t EndOfPeriod(std::int64_t periodTo)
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
    header += ColumnHeader(kind, choice.byUser);
    return header;
}

std::string FormatProjectTotals(const ProjectTotals& table)
{
    std::string text;
    std::int64_t sum = 0;
    for (const auto& [project, minutes] : table) {
        AppendQuoted(text, project);
        text += ';';
        AppendMinutes(text, minutes);
        text += ";\r\n";
        sum += minutes;
    }
    text += "Итого (";
    text += std::to_string(table.size());
    text += ");";
    AppendMinutes(text, sum);
    text += ";\r\n";
    return text;
}

bool WriteSummaryBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                      std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter,
                      std::int64_t present)
{
    CEntryTotals totals(periodStart, periodEnd, projectFilter, taskFilter, false);
    totals.Add(store, present);
    return WriteSummaryRows(totals, sink);
}

bool WriteStatisticsBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                         std::int64_t periodEnd, const std::string& projectFilter,
                         const std::string& taskFilter, std::int64_t present)
{
    CEntryTotals totals(periodStart, periodEnd, projectFilter, taskFilter, false);
    totals.Add(store, present);
    return WriteStatisticsRows(totals, sink);
}

bool WriteExportBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                     std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter)
{
    const CNameFilters filters(store, projectFilter, taskFilter);
    const std::vector<std::string> quoted = QuotedNames(store);
    CChunkWriter out(sink);
    CExportLineWriter lines(out, false);
    for (const CPackedRecord& record : store.Packed()) {
        if (record.status == Status || record.time > periodEnd || record.time < periodStart ||
            !filters.Pass(record)) {
            continue;
        }
        if (!lines.Write(record, quoted)) {
            return false;
        }
    }
    return out.Finish();
}

bool WriteReportContent(ReportKind kind, const CProtoReader& store, const CReportChoice& choice,
                        std::int64_t present, CReportSink& sink)
{
    if (!sink.Write(ReportHeader(kind, choice, present))) {
        return false;
    }
    const std::int64_t periodStart = StartOfPeriod(choice.periodFrom);
    const std::int64_t periodEnd = EndOfPeriod(choice.periodTo);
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
