/*
 * Turns the collected totals, or the records of several protocol stores, into the
 * semicolon-separated rows of the summary, statistics and export bodies. The summary is built as
 * one string and written once; statistics and export go through a ChunkWriter, which has to be
 * finished after the last row. Statistics sort numbers made from key ranks instead of comparing
 * names. The export sorts small lines first and looks the records up again when writing. A refused
 * write ends the work and comes back as false.
 */
#include "reports/TotalsReport.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtocolReader.h"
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

namespace zelta {

namespace {

// Keys that differ only in their task fall into one row, since the table is keyed by user and
// project; the map also gives the order, user first, compared by bytes. The closing count is that
// of the rows, so two users on one project count as two.
bool writeByUserSummary(const EntryTotals& totals, ReportSink& sink, FormulaGuard guard)
{
    const std::vector<std::int64_t> keyMinutes = totals.keyMinutes();
    std::map<std::pair<std::string_view, std::string_view>, std::int64_t> table;
    for (std::uint32_t k = 0; k < keyMinutes.size(); ++k) {
        const EntryTotals::Key& key = totals.keyTexts(k);
        table[{totals.text(key.user), totals.text(key.project)}] += keyMinutes[k];
    }
    std::string text;
    std::int64_t sum = 0;
    for (const auto& [key, minutes] : table) {
        appendNameCell(text, key.first, guard);
        text += ';';
        appendNameCell(text, key.second, guard);
        text += ';';
        appendMinutes(text, minutes);
        text += ";\r\n";
        sum += minutes;
    }
    text += "Итого (";
    text += std::to_string(table.size());
    text += ");;";
    appendMinutes(text, sum);
    text += ";\r\n";
    return sink.write(text);
}

// The statistics' rows, written in chunks straight from the totals: each key's cells quoted once.
class StatisticsRows
{
public:
    // Index k of m_cells holds "project;task;" for key k, the number an entry carries, so row only
    // copies bytes.
    StatisticsRows(const EntryTotals& totals, ReportSink& sink, FormulaGuard guard)
        : m_byUser(totals.byUser()), m_sink(sink), m_out(sink)
    {
        m_cells.resize(totals.keyCount());
        for (std::uint32_t k = 0; k < m_cells.size(); ++k) {
            const EntryTotals::Key& key = totals.keyTexts(k);
            appendNameCell(m_cells[k], totals.text(key.project), guard);
            m_cells[k] += ';';
            appendNameCell(m_cells[k], totals.text(key.task), guard);
            m_cells[k] += ';';
        }
    }

    // The places of the day's entries, ordered as their rows.
    static void sortDay(const EntryTotals::Day& day, const std::vector<std::uint32_t>& ranks,
                        std::vector<std::uint64_t>& order)
    {
        order.clear();
        for (std::uint32_t i = 0; i < day.entries.size(); ++i) {
            // The rank fills the upper 32 bits and the place the lower 32, so a plain number sort
            // orders by rank and keeps entries of one key in their given order. Rank 3 at place 5
            // becomes 3 * 2^32 + 5, and casting that to 32 bits yields 5 again.
            order.push_back(static_cast<std::uint64_t>(ranks[day.entries[i].key]) << 32 | i);
        }
        std::sort(order.begin(), order.end());
    }

    // A row begun with prefix (the user's cell when by user).
    bool row(std::string_view prefix, std::string_view date, const EntryTotals::Entry& entry)
    {
        const std::string& cell = m_cells[entry.key];
        // The size must cover all that is put before commit: the 4 are the semicolon after the
        // date and the three bytes of ";\r\n".
        char* at = m_out.reserve(prefix.size() + date.size() + cell.size() + maxMinutesText + 4);
        if (at == nullptr) {
            return false;
        }
        at = ChunkWriter::put(at, prefix);
        at = ChunkWriter::put(at, date);
        *at++ = ';';
        at = ChunkWriter::put(at, cell);
        at = putMinutes(at, entry.minutes);
        at = ChunkWriter::put(at, ";\r\n");
        m_out.commit(at);
        m_sum += entry.minutes;
        return true;
    }

    bool finish()
    {
        // By user there is one semicolon more, for the extra first column. The buffered rows must
        // leave m_out before the total goes straight to the sink, or it would land ahead of them.
        // This line ends without a line break.
        std::string last = m_byUser ? "Итого;;;;" : "Итого;;;";
        appendMinutes(last, m_sum);
        last += ';';
        return m_out.finish() && m_sink.write(last);
    }

private:
    bool m_byUser;
    ReportSink& m_sink;
    ChunkWriter m_out;
    std::vector<std::string> m_cells;
    std::int64_t m_sum = 0;
};

// The day's date as the rows show it, read from its number: the date is not asked of the time
// library again.
std::string dayDate(const EntryTotals::Day& day)
{
    std::string date;
    // The smallest number marks a day without a date; its rows get an empty date cell.
    if (day.number == std::numeric_limits<std::int64_t>::min()) {
        return date;
    }
    std::tm parts{};
    LocalTimeCache::dateParts(day.number, parts);
    LocalTimeCache::appendDate(day.time, parts, date);
    return date;
}

} // namespace

bool writeSummaryRows(const EntryTotals& totals, ReportSink& sink, FormulaGuard guard)
{
    if (totals.byUser()) {
        return writeByUserSummary(totals, sink, guard);
    }
    return sink.write(formatProjectTotals(totals.projectMinutes(), guard));
}

bool writeStatisticsRows(const EntryTotals& totals, ReportSink& sink, FormulaGuard guard)
{
    const std::vector<std::uint32_t> ranks = totals.keyRanks();
    const std::vector<EntryTotals::Day>& days = totals.days();
    StatisticsRows rows(totals, sink, guard);
    if (!totals.byUser()) {
        std::vector<std::uint64_t> order;
        for (const EntryTotals::Day& day : days) {
            const std::string date = dayDate(day);
            StatisticsRows::sortDay(day, ranks, order);
            for (const std::uint64_t place : order) {
                if (!rows.row({}, date, day.entries[static_cast<std::uint32_t>(place)])) {
                    return false;
                }
            }
        }
        return rows.finish();
    }
    // Each user's rows, day by day: the rows of a day come by user first, so each user takes
    // the next run of every day's rows.
    std::vector<std::string> dates(days.size());
    std::vector<std::vector<std::uint64_t>> orders(days.size());
    for (size_t d = 0; d < days.size(); ++d) {
        dates[d] = dayDate(days[d]);
        StatisticsRows::sortDay(days[d], ranks, orders[d]);
    }
    std::vector<std::uint32_t> users(ranks.size());
    for (std::uint32_t k = 0; k < ranks.size(); ++k) {
        // Inverts the ranks, which must be a permutation of 0 to n - 1: slot r receives the user
        // of the key ranked r. Keys of one user hold neighbouring ranks, so unique, which drops
        // only adjacent repeats, leaves each user once and in row order.
        users[ranks[k]] = totals.keyTexts(k).user;
    }
    users.erase(std::unique(users.begin(), users.end()), users.end());
    // A cursor per day, not reset between users. If a day's rows belong to A, A, B, the pass for A
    // moves it from 0 to 2 and stops at B, where the pass for B resumes.
    std::vector<size_t> next(days.size());
    std::string prefix;
    for (const std::uint32_t user : users) {
        prefix.clear();
        appendNameCell(prefix, totals.text(user), guard);
        prefix += ';';
        for (size_t d = 0; d < days.size(); ++d) {
            const std::vector<std::uint64_t>& order = orders[d];
            for (; next[d] < order.size(); ++next[d]) {
                const EntryTotals::Entry& entry = days[d].entries[static_cast<std::uint32_t>(order[next[d]])];
                if (totals.keyTexts(entry.key).user != user) {
                    break;
                }
                if (!rows.row(prefix, dates[d], entry)) {
                    return false;
                }
            }
        }
    }
    return rows.finish();
}

std::vector<ExportLine> exportOrder(const std::vector<const ProtocolReader*>& stores,
                                    const ReportChoice& choice)
{
    const std::int64_t periodStart = startOfPeriod(choice.periodFrom);
    const std::int64_t periodEnd = endOfPeriod(choice.periodTo);
    // (user when by user, time, store, index): the order of the lines.
    using Line = std::tuple<std::string_view, std::int64_t, size_t, size_t>;
    std::vector<Line> lines;
    for (size_t s = 0; s < stores.size(); ++s) {
        const ProtocolReader& store = *stores[s];
        const std::vector<PackedRecord>& records = store.packed();
        for (size_t i = 0; i < records.size(); ++i) {
            const PackedRecord& record = records[i];
            // Both ends of the period belong to it, and an empty filter lets every name through.
            if (record.status == RecordKind::Status || record.time > periodEnd || record.time < periodStart ||
                (!choice.projectFilter.empty() && choice.projectFilter != store.name(record.project)) ||
                (!choice.taskFilter.empty() && choice.taskFilter != store.name(record.task))) {
                continue;
            }
            // The names live in the store's pool, so the view stays valid while the store does.
            lines.emplace_back(choice.byUser ? store.name(record.user) : std::string_view(), record.time, s,
                               i);
        }
    }
    // Store and index make each tuple distinct, so even equal times have a fixed order. Without
    // byUser the user part is empty throughout and the time decides first.
    std::sort(lines.begin(), lines.end());
    std::vector<ExportLine> order;
    order.reserve(lines.size());
    for (const auto& [user, time, s, i] : lines) {
        order.push_back(ExportLine{s, i});
    }
    return order;
}

bool writeMergedExportBody(const std::vector<const ProtocolReader*>& stores, const ReportChoice& choice,
                           ReportSink& sink)
{
    const std::vector<ExportLine> lines = exportOrder(stores, choice);
    std::vector<std::vector<std::string>> quoted(stores.size());
    for (size_t s = 0; s < stores.size(); ++s) {
        // Name numbers belong to their own store, so quoted names are kept per store, each at the
        // position equal to its number; skipping an id would shift the rest.
        for (std::uint32_t id = 0; id < stores[s]->names().count(); ++id) {
            appendNameCell(quoted[s].emplace_back(), stores[s]->name(id), choice.formulaGuard());
        }
    }
    ChunkWriter out(sink);
    ExportLineWriter writer(out, choice.userColumn());
    for (const ExportLine& line : lines) {
        if (!writer.write(stores[line.store]->packed()[line.index], quoted[line.store])) {
            return false;
        }
    }
    return out.finish();
}

} // namespace zelta
