/*
 * Builds the text of the statistics, the summary and the export: a header, then rows taken from
 * the protocol. writeReportContent sends the header to the sink, widens the period to whole days
 * and picks the body. The two reports first gather the whole store in EntryTotals and then write
 * rows, while the export goes through the records once and writes a line for each that passes. A
 * refused write ends the work with false. The helpers for key order, minutes and name cells define
 * how rows sort and look.
 */
#include "reports/ReportContent.h"

#include "protocol/LineFormat.h"
#include "protocol/ProtocolReader.h"
#include "protocol/TimeText.h"
#include "reports/ChunkWriter.h"
#include "reports/EntryTotals.h"
#include "reports/ExportLineWriter.h"
#include "reports/ReportSink.h"
#include "reports/TotalsReport.h"

#include <algorithm>

namespace zelta {

namespace {

// Compares project, LF, task of a with the same of b, byte by byte as unsigned values.
int compareJoined(const TaskKey& a, const TaskKey& b)
{
    // Comparing project and task as one text without building it saves an allocation per
    // comparison. The shared length of the projects is compared first, and a difference there
    // settles the order.
    const size_t common = std::min(a.project.size(), b.project.size());
    if (const int c = a.project.substr(0, common).compare(b.project.substr(0, common)); c != 0) {
        return c;
    }
    // Equal length after an equal common part means the same project, so the tasks decide.
    if (a.project.size() == b.project.size()) {
        return a.task.compare(b.task);
    }
    // One project begins the other: the LF after the shorter one meets a byte of the longer.
    const auto byteAt = [](const TaskKey& key, size_t i) -> int {
        // Reads position i of the joined text: the project, then one LF, then the task. Past the
        // end it gives -1, below every byte value, so a text that begins another sorts before it.
        if (i < key.project.size()) {
            return static_cast<unsigned char>(key.project[i]);
        }
        if (i == key.project.size()) {
            return '\n';
        }
        i -= key.project.size() + 1;
        return i < key.task.size() ? static_cast<unsigned char>(key.task[i]) : -1;
    };
    // The bytes before common are known to be equal. For projects "A" and "AB", the first
    // comparison here is LF (10) against 'B' (66), so "A" comes first; against "A" followed by a
    // tab (9), it comes second.
    for (size_t i = common;; ++i) {
        const int x = byteAt(a, i);
        const int y = byteAt(b, i);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        // Both texts ended at the same position without a difference.
        if (x < 0) {
            return 0;
        }
    }
}

} // namespace

const char* reportTitle(ReportKind kind)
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

const char* columnNames(ReportKind kind, UserColumn userColumn)
{
    // The names must stand in the same order as the cells of the rows below them; with the user
    // first, the user's name leads instead of ending the export line or being absent from the
    // reports.
    if (userColumn == UserColumn::First) {
        switch (kind) {
        case ReportKind::Statistics:
            return "Пользователь;Дата;Проекты;Задачи;Время (ч.:м.);";
        case ReportKind::Summary:
            return "Пользователь;Проекты;Время (ч.:м.);";
        case ReportKind::Export:
            break;
        }
        return "Пользователь;Дата начала;Время начала;Действие;Проект;Задача;";
    }
    switch (kind) {
    case ReportKind::Statistics:
        return "Дата;Проекты;Задачи;Время (ч.:м.);";
    case ReportKind::Summary:
        return "Проекты;Время (ч.:м.);";
    case ReportKind::Export:
        break;
    }
    return "Дата начала;Время начала;Действие;Проект;Задача;Пользователь;";
}

namespace {

bool sameDate(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

bool sameDate(std::int64_t a, std::int64_t b)
{
    std::tm partsA{};
    std::tm partsB{};
    // A time that cannot be converted equals no date, not even its own.
    return toLocal(a, partsA) && toLocal(b, partsB) && sameDate(partsA, partsB);
}

// The project and task filters as name numbers of the store: an empty filter lets every record
// pass, a name the store does not hold lets none.
class NameFilters
{
public:
    // The names are looked up once per store, so that pass compares numbers instead of texts for
    // each record. The numbers belong to this store and mean nothing in another.
    NameFilters(const ProtocolReader& store, const std::string& projectFilter, const std::string& taskFilter)
        : m_anyProject(projectFilter.empty()), m_anyTask(taskFilter.empty()),
          m_projectKnown(store.names().find(projectFilter, m_project)),
          m_taskKnown(store.names().find(taskFilter, m_task))
    {
    }

    bool pass(const PackedRecord& record) const
    {
        // An unknown name has to be refused through its flag: the number beside it may still be 0,
        // which can be a real name's number.
        return (m_anyProject || (m_projectKnown && record.project == m_project)) &&
               (m_anyTask || (m_taskKnown && record.task == m_task));
    }

    // A change record whose time lies within the bounds and which passes the filters.
    bool qualifies(const PackedRecord& record, std::int64_t periodStart, std::int64_t periodEnd) const
    {
        return record.status == RecordKind::Change && record.time <= periodEnd &&
               record.time >= periodStart && pass(record);
    }

private:
    bool m_anyProject;
    bool m_anyTask;
    // Declared before the two Known flags on purpose: members are initialised in this order, so
    // the zeros are set first and the lookups then fill in the numbers. Placed after the flags,
    // the zeros would overwrite what was found.
    std::uint32_t m_project = 0;
    std::uint32_t m_task = 0;
    bool m_projectKnown;
    bool m_taskKnown;
};

// Every name of the store as its cell holds it.
std::vector<std::string> quotedNames(const ProtocolReader& store)
{
    // Indexed by name number, so a record's numbers lead straight to its cells and each name is
    // quoted once, however many records use it.
    std::vector<std::string> quoted(store.names().count());
    for (std::uint32_t id = 0; id < quoted.size(); ++id) {
        appendQuoted(quoted[id], store.name(id));
    }
    return quoted;
}

} // namespace

bool TaskKeyLess::operator()(const TaskKey& a, const TaskKey& b) const
{
    // The joined text alone cannot tell project "A" with task "B\nC" from project "A\nB" with task
    // "C". Without the second comparison a map would take them for one key.
    const int c = compareJoined(a, b);
    if (c != 0) {
        return c < 0;
    }
    // The same joined text split in two places: still two rows.
    return a.project < b.project;
}

std::string minutesText(std::int64_t minutes)
{
    std::string text;
    // Minutes are not padded: 125 gives "2:5", 120 gives "2:0" and 45 gives just "45".
    if (minutes >= 60) {
        text = std::to_string(minutes / 60);
        text += ':';
    }
    text += std::to_string(minutes % 60);
    return text;
}

char* putMinutes(char* out, std::int64_t minutes)
{
    // Most totals are shorter than a hundred hours.
    if (minutes >= 0 && minutes < 6000) {
        // Writes the same text as minutesText without a string: 605 is 10 hours and 5 minutes, so
        // "10:5". Below 6000 the hours have at most two digits.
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
    // Other values are built from the end of the buffer backwards, because digits come out lowest
    // first: 6125 puts 5, then the colon, then 102, and reads "102:5".
    char digits[maxMinutesText];
    char* end = digits + sizeof digits;
    char* at = end;
    const auto put = [&](std::int64_t value) {
        const bool negative = value < 0;
        // Negating as unsigned is defined for every value, including the smallest one, whose
        // positive counterpart does not fit in an int64.
        std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        // Runs at least once, so that zero still gives a digit: 6000 becomes "100:0".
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

void appendMinutes(std::string& out, std::int64_t minutes)
{
    // The caller of putMinutes supplies the room; maxMinutesText is the size its own buffer for
    // long values has too.
    char text[maxMinutesText];
    out.append(text, putMinutes(text, minutes));
}

std::int64_t startOfPeriod(std::int64_t periodFrom)
{
    std::tm parts{};
    if (!toLocal(periodFrom, parts)) {
        return periodFrom;
    }
    // Takes off the time of day: 14:30:15 is 52215 seconds after midnight. A time that cannot be
    // converted is used as it stands.
    return periodFrom - (parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec);
}

std::int64_t endOfPeriod(std::int64_t periodTo)
{
    std::tm parts{};
    if (!toLocal(periodTo, parts)) {
        return periodTo;
    }
    // Adds what is left up to 23:59:59: for 14:30:15 that is 9 * 3600 + 29 * 60 + 44 = 34184
    // seconds. The result is the last second of the day, so comparisons with it must include it.
    return periodTo + ((23 - parts.tm_hour) * 3600 + (59 - parts.tm_min) * 60 + (59 - parts.tm_sec));
}

std::string periodText(const ReportChoice& choice)
{
    // Any two times of one local day give the short form with a single date.
    if (sameDate(choice.periodFrom, choice.periodTo)) {
        return "за " + displayDate(choice.periodFrom);
    }
    return "с " + displayDate(choice.periodFrom) + " по " + displayDate(choice.periodTo);
}

void appendNameCell(std::string& out, std::string_view name, FormulaGuard guard)
{
    // The empty test comes before name[0] is read. The listed characters are those that can make a
    // spreadsheet take a cell for a formula.
    if (guard == FormulaGuard::Off || name.empty() ||
        std::string_view("=+-@\t\r").find(name[0]) == std::string_view::npos) {
        appendQuoted(out, name);
        return;
    }
    // The apostrophe goes in before quoting, so it ends up inside the cell: "=1+2" is passed on as
    // "'=1+2".
    std::string guarded = "'";
    guarded += name;
    appendQuoted(out, guarded);
}

std::string reportHeader(ReportKind kind, const ReportChoice& choice, std::int64_t present)
{
    std::string header = displayStamp(present);
    header += "\r\n\r\n;";
    header += reportTitle(kind);
    header += ";\r\n\r\n;";
    header += periodText(choice);
    header += ";\r\n\r\n";
    header += "Пользователь: ";
    appendQuoted(header, choice.userName);
    header += ";\r\n";
    // The filter lines appear just for filters that are set, so the header's length varies.
    if (!choice.projectFilter.empty()) {
        header += "Проект;";
        appendQuoted(header, choice.projectFilter);
        header += ";\r\n";
    }
    if (!choice.taskFilter.empty()) {
        header += "Задача;";
        appendQuoted(header, choice.taskFilter);
        header += ";\r\n";
    }
    header += "\r\n";
    header += columnNames(kind, choice.userColumn());
    // The export has an empty line between the column names and its first row; the reports have
    // none.
    header += kind == ReportKind::Export ? "\r\n\r\n" : "\r\n";
    return header;
}

std::string formatProjectTotals(const ProjectTotals& table, FormulaGuard guard)
{
    std::string text;
    std::int64_t sum = 0;
    for (const auto& [project, minutes] : table) {
        appendNameCell(text, project, guard);
        text += ';';
        appendMinutes(text, minutes);
        text += ";\r\n";
        // Summed as minutes and formatted once at the end, so that hours carry over: 45 and 30
        // give "1:15". An empty table still gets its total line, with a count and sum of 0.
        sum += minutes;
    }
    text += "Итого (";
    text += std::to_string(table.size());
    text += ");";
    appendMinutes(text, sum);
    text += ";\r\n";
    return text;
}

bool writeSummaryBody(const ProtocolReader& store, ReportSink& sink, std::int64_t periodStart,
                      std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter,
                      std::int64_t present)
{
    // The bounds are used as given, so a caller with arbitrary times must widen them first, as
    // writeReportContent does.
    EntryTotals totals(periodStart, periodEnd, projectFilter, taskFilter, UserColumn::Usual);
    totals.add(store, present);
    return writeSummaryRows(totals, sink, FormulaGuard::Off);
}

bool writeStatisticsBody(const ProtocolReader& store, ReportSink& sink, std::int64_t periodStart,
                         std::int64_t periodEnd, const std::string& projectFilter,
                         const std::string& taskFilter, std::int64_t present)
{
    EntryTotals totals(periodStart, periodEnd, projectFilter, taskFilter, UserColumn::Usual);
    totals.add(store, present);
    // The totals are gathered as for the summary; the row writer makes the difference.
    return writeStatisticsRows(totals, sink, FormulaGuard::Off);
}

bool writeExportBody(const ProtocolReader& store, ReportSink& sink, std::int64_t periodStart,
                     std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter)
{
    const NameFilters filters(store, projectFilter, taskFilter);
    // Prepared before the loop and passed with every record, and valid for this store's records
    // alone.
    const std::vector<std::string> quoted = quotedNames(store);
    ChunkWriter out(sink);
    ExportLineWriter lines(out, UserColumn::Usual);
    for (const PackedRecord& record : store.packed()) {
        // Both bounds are inclusive. Out-of-period records are skipped rather than ending the
        // loop, so the records need not be in time order.
        if (record.status == RecordKind::Status || record.time > periodEnd || record.time < periodStart ||
            !filters.pass(record)) {
            continue;
        }
        if (!lines.write(record, quoted)) {
            return false;
        }
    }
    // The lines went to the chunk writer rather than directly to the sink, so success is known
    // only from finish.
    return out.finish();
}

bool writeReportContent(ReportKind kind, const ProtocolReader& store, const ReportChoice& choice,
                        std::int64_t present, ReportSink& sink)
{
    // The header goes to the sink directly and has to be written before a body starts, which for
    // the export sets up its own ChunkWriter on the same sink.
    if (!sink.write(reportHeader(kind, choice, present))) {
        return false;
    }
    // The header shows the dates as chosen, while the bodies get the first and last second of
    // those days.
    const std::int64_t periodStart = startOfPeriod(choice.periodFrom);
    const std::int64_t periodEnd = endOfPeriod(choice.periodTo);
    switch (kind) {
    case ReportKind::Statistics:
        return writeStatisticsBody(store, sink, periodStart, periodEnd, choice.projectFilter,
                                   choice.taskFilter, present);
    case ReportKind::Summary:
        return writeSummaryBody(store, sink, periodStart, periodEnd, choice.projectFilter, choice.taskFilter,
                                present);
    case ReportKind::Export:
        break;
    }
    return writeExportBody(store, sink, periodStart, periodEnd, choice.projectFilter, choice.taskFilter);
}

} // namespace zelta
