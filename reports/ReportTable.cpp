/*
 * Lays out the reports as rows of typed cells sent to a TableSink. writeTableHeader goes first and
 * ends with the column header; then one of the three table writers adds the rows below it. The
 * summary and statistics tables draw on an EntryTotals that is already filled, while the export
 * walks the records of the stores directly. Cells go in from left to right and endRow closes the
 * row; a refused row stops the writing and is passed up as false.
 */
#include "reports/ReportTable.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtocolReader.h"
#include "protocol/TimeText.h"
#include "reports/EntryTotals.h"
#include "reports/LocalTimeCache.h"
#include "reports/ReportContent.h"
#include "reports/TableSink.h"
#include "reports/TotalsReport.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace zelta {

namespace {

using Row = TableSink::Row;

// A line above the table: none, one or two cells of text.
bool line(TableSink& sink, std::string_view first = {}, std::string_view second = {})
{
    // Given a second text, both cells are written even when the first is empty, which is how the
    // title and the period land in the second column.
    if (!second.empty()) {
        sink.text(first);
        sink.text(second);
    } else if (!first.empty()) {
        sink.text(first);
    }
    return sink.endRow(Row::Line);
}

// The total row: its label, the empty cells up to the time column, the minutes.
bool totalRow(TableSink& sink, const std::string& label, int emptyCells, std::int64_t minutes)
{
    sink.text(label);
    // The empty cells stand for the columns between the label and the minutes. Statistics by user
    // has user, date, project, task and minutes, so the label is followed by 3 empty cells.
    for (int i = 0; i < emptyCells; ++i) {
        sink.empty();
    }
    sink.minutes(minutes);
    return sink.endRow(Row::Total);
}

} // namespace

bool writeTableHeader(ReportKind kind, const ReportChoice& choice, std::int64_t present, TableSink& sink)
{
    std::tm parts{};
    // The row is ended even when the moment cannot be converted, so the lines below keep their
    // positions.
    if (toLocal(present, parts)) {
        sink.moment(parts);
    }
    if (!sink.endRow(Row::Line) || !line(sink) || !line(sink, {}, reportTitle(kind)) || !line(sink)) {
        return false;
    }
    // The filter lines appear just for filters that are set. The chain stops at the first refused
    // row, so nothing is sent to the sink after a failure.
    if (!line(sink, {}, periodText(choice)) || !line(sink) ||
        !line(sink, "Пользователь: " + choice.userName) ||
        (!choice.projectFilter.empty() && !line(sink, "Проект", choice.projectFilter)) ||
        (!choice.taskFilter.empty() && !line(sink, "Задача", choice.taskFilter)) || !line(sink)) {
        return false;
    }
    // Cuts the CSV header line into cells: "A;B;" gives "A" and "B". Each name has to end with a
    // semicolon, since text after the last one is not written.
    std::string_view names = columnNames(kind, choice.userColumn());
    for (size_t end = names.find(';'); end != std::string_view::npos; end = names.find(';')) {
        sink.text(names.substr(0, end));
        names.remove_prefix(end + 1);
    }
    return sink.endRow(Row::ColumnHeader);
}

// Folds the per-key minutes into one row per user and project, so two tasks of a project with 30
// and 45 minutes give a row of 75. The map's order is the row order, and its keys are views of
// texts held by totals, which must stay unchanged meanwhile.
bool writeSummaryTable(const EntryTotals& totals, TableSink& sink)
{
    std::map<std::pair<std::string_view, std::string_view>, std::int64_t> table;
    const std::vector<std::int64_t> keyMinutes = totals.keyMinutes();
    for (std::uint32_t k = 0; k < keyMinutes.size(); ++k) {
        const EntryTotals::Key& key = totals.keyTexts(k);
        table[{totals.text(key.user), totals.text(key.project)}] += keyMinutes[k];
    }
    std::int64_t sum = 0;
    for (const auto& [key, minutes] : table) {
        if (totals.byUser()) {
            sink.text(key.first);
        }
        sink.text(key.second);
        sink.minutes(minutes);
        if (!sink.endRow(Row::Data)) {
            return false;
        }
        sum += minutes;
    }
    // The number in brackets is the count of rows written above, and an empty table still gets its
    // total row, with 0 for both.
    return totalRow(sink, "Итого (" + std::to_string(table.size()) + ")", totals.byUser() ? 1 : 0, sum);
}

bool writeStatisticsTable(const EntryTotals& totals, TableSink& sink)
{
    // The rows come by user, then by day, then by project and task (keyRanks orders users first).
    const std::vector<std::uint32_t> ranks = totals.keyRanks();
    // Indexed by a key's user text. Without a user column each place stays 0, so the sort below
    // starts in effect with the day.
    std::vector<std::uint32_t> userPlace(totals.textCount(), 0);
    if (totals.byUser()) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> byRank;
        for (std::uint32_t k = 0; k < ranks.size(); ++k) {
            byRank.emplace_back(ranks[k], totals.keyTexts(k).user);
        }
        std::sort(byRank.begin(), byRank.end());
        std::uint32_t place = 0;
        for (size_t i = 0; i < byRank.size(); ++i) {
            // Sorted by rank, the keys of one user stand together, so the place goes up whenever
            // the user changes. Users X, X, Y get places 0, 0, 1.
            if (i > 0 && byRank[i].second != byRank[i - 1].second) {
                ++place;
            }
            userPlace[byRank[i].second] = place;
        }
    }
    const std::vector<EntryTotals::Day>& days = totals.days();
    using Place = std::tuple<std::uint32_t, size_t, std::uint32_t, size_t>; // user, day, rank, entry
    std::vector<Place> rows;
    for (size_t d = 0; d < days.size(); ++d) {
        for (size_t e = 0; e < days[d].entries.size(); ++e) {
            const std::uint32_t key = days[d].entries[e].key;
            // Sorting these tuples gives the row order without moving the entries themselves. The
            // entry's index comes last, so entries of the same key on the same day keep the order
            // they have in the day.
            rows.emplace_back(userPlace[totals.keyTexts(key).user], d, ranks[key], e);
        }
    }
    std::sort(rows.begin(), rows.end());
    std::int64_t sum = 0;
    for (const auto& [user, d, rank, e] : rows) {
        const EntryTotals::Entry& entry = days[d].entries[e];
        const EntryTotals::Key& key = totals.keyTexts(entry.key);
        if (totals.byUser()) {
            sink.text(totals.text(key.user));
        }
        // The smallest number marks a day that has no date to show; its cell is left empty so that
        // project and task stay in their columns.
        if (days[d].number == std::numeric_limits<std::int64_t>::min()) {
            sink.empty();
        } else {
            std::tm parts{};
            LocalTimeCache::dateParts(days[d].number, parts);
            sink.date(parts);
        }
        sink.text(totals.text(key.project));
        sink.text(totals.text(key.task));
        sink.minutes(entry.minutes);
        if (!sink.endRow(Row::Data)) {
            return false;
        }
        sum += entry.minutes;
    }
    return totalRow(sink, "Итого", totals.byUser() ? 3 : 2, sum);
}

bool writeExportTable(const std::vector<const ProtocolReader*>& stores, const ReportChoice& choice,
                      TableSink& sink)
{
    // These two status names are looked up once before the loop instead of for each record; other
    // statuses are looked up as they come.
    const std::string changeName = statusName(RecordKind::Change);
    const std::string exitName = statusName(RecordKind::Exit);
    LocalTimeCache localTime;
    // exportOrder decides which records appear and in what order; each line names a store by its
    // position in stores and a record by its index there.
    for (const ExportLine& line : exportOrder(stores, choice)) {
        const ProtocolReader& store = *stores[line.store];
        const PackedRecord& record = store.packed()[line.index];
        if (choice.byUser) {
            sink.text(store.name(record.user));
        }
        std::tm parts{};
        if (localTime.get(record.time, parts)) {
            sink.date(parts);
            sink.timeOfDay(parts);
        } else {
            // Two empty cells replace the date and the time, so the status does not slide into
            // their columns.
            sink.empty();
            sink.empty();
        }
        if (record.status == RecordKind::Change) {
            sink.text(changeName);
        } else if (record.status == RecordKind::Exit) {
            sink.text(exitName);
        } else {
            sink.text(statusName(record.status));
        }
        sink.text(store.name(record.project));
        sink.text(store.name(record.task));
        // The user is written once per row: first when the choice is by user, otherwise here as
        // the last column.
        if (!choice.byUser) {
            sink.text(store.name(record.user));
        }
        if (!sink.endRow(Row::Data)) {
            return false;
        }
    }
    return true;
}

} // namespace zelta
