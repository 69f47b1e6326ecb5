#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

class ProtocolReader;
class ReportSink;

// The bytes of the reports and the export: the same for the program and for zeltactl, given the
// same records, choice and present moment. Fixed texts are the platform's 8-bit text; names are
// copied byte for byte and quoted for the cell they stand in.

// A project and task pair of the statistics. Pairs are ordered as the text project, LF, task
// compared byte by byte, so rows come by project and then by task; the pair itself is kept, so
// a name holding an LF of its own cannot be split in the wrong place. The texts are those of the
// records the table is made from, which outlive it.
struct TaskKey
{
    std::string_view project;
    std::string_view task;
};

struct TaskKeyLess
{
    bool operator()(const TaskKey& a, const TaskKey& b) const;
};

// Minutes per project, the summary's table. Keys compare byte by byte as unsigned values, with no
// locale collation.
using ProjectTotals = std::map<std::string_view, std::int64_t>;

// 65 -> "1:5", 600 -> "10:0", 45 -> "45", -65 -> "-5": hours only from 60 up, minutes unpadded.
std::string minutesText(std::int64_t minutes);
// The same, appended in place.
void appendMinutes(std::string& out, std::int64_t minutes);
// The same, written at out, which has room for maxMinutesText bytes; returns the end.
constexpr size_t maxMinutesText = 44;
char* putMinutes(char* out, std::int64_t minutes);

// 00:00:00 of periodFrom's date and 23:59:59 of periodTo's date, both reached by taking the time
// of day off or adding what is left of it.
std::int64_t startOfPeriod(std::int64_t periodFrom);
std::int64_t endOfPeriod(std::int64_t periodTo);

// "Итоговый отчет", the title the header shows.
const char* reportTitle(ReportKind kind);
// "с 03/03/2024 по 04/03/2024", or "за 03/03/2024" for a single day.
std::string periodText(const ReportChoice& choice);
// The column header line, each name followed by a semicolon.
const char* columnNames(ReportKind kind, UserColumn userColumn);
// A name's cell, quoted. Guarded, a name that a spreadsheet would read as a formula (one that
// begins with =, +, -, @, a tab or a CR) is kept as text by a leading apostrophe.
void appendNameCell(std::string& out, std::string_view name, FormulaGuard guard);

// Stamp, title, period, user, filters and column header, up to the first row.
std::string reportHeader(ReportKind kind, const ReportChoice& choice, std::int64_t present);

// The summary's rows and its total line.
std::string formatProjectTotals(const ProjectTotals& table, FormulaGuard guard);

// The bodies read a store that is sorted by time and holds no status marks; an entry with no
// record after it is credited up to present. False when the sink refused a write.
bool writeSummaryBody(const ProtocolReader& store, ReportSink& sink, std::int64_t periodStart,
                      std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter,
                      std::int64_t present);
bool writeStatisticsBody(const ProtocolReader& store, ReportSink& sink, std::int64_t periodStart,
                         std::int64_t periodEnd, const std::string& projectFilter,
                         const std::string& taskFilter, std::int64_t present);
bool writeExportBody(const ProtocolReader& store, ReportSink& sink, std::int64_t periodStart,
                     std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter);

// The whole file: header, then the body of the kind.
bool writeReportContent(ReportKind kind, const ProtocolReader& store, const ReportChoice& choice,
                        std::int64_t present, ReportSink& sink);

} // namespace zelta
