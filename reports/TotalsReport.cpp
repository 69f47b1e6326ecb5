#include "reports/TotalsReport.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtoReader.h"
#include "reports/ChunkWriter.h"
#include "reports/EntryTotals.h"
#include "reports/ExportLineWriter.h"
#include "reports/LocalTimeCache.h"
#include "reports/ReportContent.h"
#include "reports/ReportSink.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace {

bool WriteByUserSummary(const CEntryTotals& totals, CReportSink& sink)
{
    const std::vector<std::int64_t> keyMinutes = totals.KeyMinutes();
    std::map<std::pair<std::string_view, std::string_view>, std::int64_t> table;
    for (std::uint32_t k = 0; k < keyMinutes.size(); ++k) {
        const CEntryTotals::Key& key = totals.KeyTexts(k);
        table[{totals.Text(key.user), totals.Text(key.project)}] += keyMinutes[k];
    }
    std::string text;
    std::int64_t sum = 0;
    for (const auto& [key, minutes] : table) {
        AppendQuoted(text, key.first);
        text += ';';
        AppendQuoted(text, key.second);
        text += ';';
        AppendMinutes(text, minutes);
        text += ";\r\n";
        sum += minutes;
    }
    text += "Итого (";
    text += std::to_string(table.size());
    text += ");;";
    AppendMinutes(text, sum);
    text += ";\r\n";
    return sink.Write(text);
}

// The statistics' rows, written in chunks straight from the totals: each key's cells quoted once.
class CStatisticsRows
{
public:
    CStatisticsRows(const CEntryTotals& totals, CReportSink& sink)
        : byUser(totals.ByUser()), sink(sink), out(sink)
    {
        cells.resize(totals.KeyCount());
        for (std::uint32_t k = 0; k < cells.size(); ++k) {
            const CEntryTotals::Key& key = totals.KeyTexts(k);
            AppendQuoted(cells[k], totals.Text(key.project));
            cells[k] += ';';
            AppendQuoted(cells[k], totals.Text(key.task));
            cells[k] += ';';
        }
    }

    // The places of the day's entries, ordered as their rows.
    static void SortDay(const CEntryTotals::Day& day, const std::vector<std::uint32_t>& ranks,
                        std::vector<std::uint64_t>& order)
    {
        order.clear();
        for (std::uint32_t i = 0; i < day.entries.size(); ++i) {
            order.push_back(static_cast<std::uint64_t>(ranks[day.entries[i].key]) << 32 | i);
        }
        std::sort(order.begin(), order.end());
    }

    // A row begun with prefix (the user's cell when by user).
    bool Row(std::string_view prefix, std::string_view date, const CEntryTotals::Entry& entry)
    {
        const std::string& cell = cells[entry.key];
        char* at = out.Reserve(prefix.size() + date.size() + cell.size() + maxMinutesText + 4);
        if (at == nullptr) {
            return false;
        }
        at = CChunkWriter::Put(at, prefix);
        at = CChunkWriter::Put(at, date);
        *at++ = ';';
        at = CChunkWriter::Put(at, cell);
        at = PutMinutes(at, entry.minutes);
        at = CChunkWriter::Put(at, ";\r\n");
        out.Commit(at);
        sum += entry.minutes;
        return true;
    }

    bool Finish()
    {
        std::string last = byUser ? "Итого;;;;" : "Итого;;;";
        AppendMinutes(last, sum);
        last += ';';
        return out.Finish() && sink.Write(last);
    }

private:
    bool byUser;
    CReportSink& sink;
    CChunkWriter out;
    std::vector<std::string> cells;
    std::int64_t sum = 0;
};

// The day's date as the rows show it, read from its number: the date is not asked of the time
// library again.
std::string DayDate(const CEntryTotals::Day& day)
{
    std::string date;
    if (day.number == std::numeric_limits<std::int64_t>::min()) {
        return date;
    }
    std::tm parts{};
    CLocalTimeCache::DateParts(day.number, parts);
    CLocalTimeCache::AppendDate(day.time, parts, date);
    return date;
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
    const std::vector<std::uint32_t> ranks = totals.KeyRanks();
    const std::vector<CEntryTotals::Day>& days = totals.Days();
    CStatisticsRows rows(totals, sink);
    if (!totals.ByUser()) {
        std::vector<std::uint64_t> order;
        for (const CEntryTotals::Day& day : days) {
            const std::string date = DayDate(day);
            CStatisticsRows::SortDay(day, ranks, order);
            for (const std::uint64_t place : order) {
                if (!rows.Row({}, date, day.entries[static_cast<std::uint32_t>(place)])) {
                    return false;
                }
            }
        }
        return rows.Finish();
    }
    // Each user's rows, day by day: the rows of a day come by user first, so each user takes
    // the next run of every day's rows.
    std::vector<std::string> dates(days.size());
    std::vector<std::vector<std::uint64_t>> orders(days.size());
    for (size_t d = 0; d < days.size(); ++d) {
        dates[d] = DayDate(days[d]);
        CStatisticsRows::SortDay(days[d], ranks, orders[d]);
    }
    std::vector<std::uint32_t> users(ranks.size());
    for (std::uint32_t k = 0; k < ranks.size(); ++k) {
        users[ranks[k]] = totals.KeyTexts(k).user;
    }
    users.erase(std::unique(users.begin(), users.end()), users.end());
    std::vector<size_t> next(days.size());
    std::string prefix;
    for (const std::uint32_t user : users) {
        prefix.clear();
        AppendQuoted(prefix, totals.Text(user));
        prefix += ';';
        for (size_t d = 0; d < days.size(); ++d) {
            const std::vector<std::uint64_t>& order = orders[d];
            for (; next[d] < order.size(); ++next[d]) {
                const CEntryTotals::Entry& entry =
                    days[d].entries[static_cast<std::uint32_t>(order[next[d]])];
                if (totals.KeyTexts(entry.key).user != user) {
                    break;
                }
                if (!rows.Row(prefix, dates[d], entry)) {
                    return false;
                }
            }
        }
    }
    return rows.Finish();
}

bool WriteMergedExportBody(const std::vector<const CProtoReader*>& stores, const CReportChoice& choice,
                           CReportSink& sink)
{
    const std::int64_t periodStart = StartOfPeriod(choice.periodFrom);
    const std::int64_t periodEnd = EndOfPeriod(choice.periodTo);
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
    std::vector<std::vector<std::string>> quoted(stores.size());
    for (size_t s = 0; s < stores.size(); ++s) {
        for (std::uint32_t id = 0; id < stores[s]->Names().Count(); ++id) {
            AppendQuoted(quoted[s].emplace_back(), stores[s]->Name(id));
        }
    }
    CChunkWriter out(sink);
    CExportLineWriter writer(out, choice.byUser);
    for (const auto& [user, time, s, i] : lines) {
        if (!writer.Write(stores[s]->Packed()[i], quoted[s])) {
            return false;
        }
    }
    return out.Finish();
}
