#include "reports/TotalsReport.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtoReader.h"
#include "reports/EntryTotals.h"
#include "reports/LocalTimeCache.h"
#include "reports/ReportContent.h"
#include "reports/ReportSink.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr size_t chunkSize = 1 << 16;

using UserProject = std::pair<std::string_view, std::string_view>;

bool WriteByUserSummary(const CEntryTotals& totals, CReportSink& sink)
{
    std::map<UserProject, std::int64_t> table;
    for (const auto& [number, day] : totals.Days()) {
        for (const auto& [key, minutes] : day.table) {
            table[UserProject(key.user, key.project)] += minutes;
        }
    }
    std::string text;
    std::int64_t sum = 0;
    for (const auto& [key, minutes] : table) {
        AppendQuoted(text, key.first);
        text += ';';
        AppendQuoted(text, key.second);
        text += ';';
        text += MinutesText(minutes);
        text += ";\r\n";
        sum += minutes;
    }
    text += "Итого (";
    text += std::to_string(table.size());
    text += ");;";
    text += MinutesText(sum);
    text += ";\r\n";
    return sink.Write(text);
}

} // namespace

bool WriteSummaryRows(const CEntryTotals& totals, CReportSink& sink)
{
    if (totals.ByUser()) {
        return WriteByUserSummary(totals, sink);
    }
    return sink.Write(FormatProjectTotals(totals.ProjectMinutes()));
}

bool WriteStatisticsRows(const CEntryTotals& totals, CReportSink& sink)
{
    // Each user's rows, day by day; without the user column there is one user, the empty one.
    std::map<std::string_view, std::string> rows;
    CLocalTimeCache localTime;
    std::string date;
    std::string prefix;
    std::int64_t total = 0;
    for (const auto& [number, day] : totals.Days()) {
        date.clear();
        localTime.AppendDate(day.time, date);
        std::map<std::string_view, TaskTotals> users;
        for (const auto& [key, minutes] : day.table) {
            users[key.user][CTaskKey{key.project, key.task}] += minutes;
        }
        for (const auto& [user, table] : users) {
            prefix.clear();
            if (totals.ByUser()) {
                AppendQuoted(prefix, user);
                prefix += ';';
            }
            std::string& out = rows[user];
            std::int64_t daySum = 0;
            AppendDayRows(out, prefix, date, table, daySum);
            total += daySum;
            if (!totals.ByUser() && out.size() >= chunkSize) {
                if (!sink.Write(out)) {
                    return false;
                }
                out.clear();
            }
        }
    }
    for (const auto& entry : rows) {
        if (!sink.Write(entry.second)) {
            return false;
        }
    }
    std::string last = totals.ByUser() ? "Итого;;;;" : "Итого;;;";
    last += MinutesText(total);
    last += ';';
    return sink.Write(last);
}

bool WriteMergedExportBody(const std::vector<const CProtoReader*>& stores, const CReportChoice& choice,
                           CReportSink& sink)
{
    const std::int64_t periodStart = PeriodStart(choice.periodFrom);
    const std::int64_t periodEnd = PeriodEnd(choice.periodTo);
    // (user when by user, time, store, index): the order of the lines.
    using Line = std::tuple<std::string_view, std::int64_t, size_t, size_t>;
    std::vector<Line> lines;
    for (size_t s = 0; s < stores.size(); ++s) {
        const CProtoReader& store = *stores[s];
        const std::vector<CPackedRecord>& records = store.Packed();
        for (size_t i = 0; i < records.size(); ++i) {
            const CPackedRecord& record = records[i];
            if (record.status == Status || record.time > periodEnd || record.time < periodStart ||
                (!choice.projectFilter.empty() && choice.projectFilter != store.Name(record.project)) ||
                (!choice.taskFilter.empty() && choice.taskFilter != store.Name(record.task))) {
                continue;
            }
            // The names live in the store's pool, so the view stays valid while the store does.
            lines.emplace_back(choice.byUser ? store.Name(record.user) : std::string_view(), record.time, s,
                               i);
        }
    }
    std::sort(lines.begin(), lines.end());
    CLocalTimeCache localTime;
    std::string chunk;
    for (const auto& [user, time, s, i] : lines) {
        const CProtoReader& store = *stores[s];
        const CPackedRecord& record = store.Packed()[i];
        if (choice.byUser) {
            AppendQuoted(chunk, store.Name(record.user));
            chunk += ';';
        }
        localTime.AppendDate(record.time, chunk);
        chunk += ';';
        localTime.AppendTime(record.time, chunk);
        chunk += ';';
        chunk += StatusName(record.status);
        chunk += ';';
        AppendQuoted(chunk, store.Name(record.project));
        chunk += ';';
        AppendQuoted(chunk, store.Name(record.task));
        if (!choice.byUser) {
            chunk += ';';
            AppendQuoted(chunk, store.Name(record.user));
        }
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
